// Text particles through the text styles, with the game's body font as the
// build renders it.
#include "game/kavrel/ParticleText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gui/GC.h"
#include "gui/look/Font.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "gui/look/TextStyle.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"
#include "tests/platform/ZipBuilder.h"

namespace {

// Looks for the font in the fonts folder next to the directory of the running test program. A
// missing file gives an empty string, which the tests take as the sign to skip.
std::string builtFont(const char* file) {
  char path[PATH_MAX];
  // readlink() does not end the text with a zero and returns -1 on failure, so the length is taken
  // from n alone.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe(path, size_t(n > 0 ? n : 0));
  std::ifstream in(exe.substr(0, exe.rfind('/')) + "/../fonts/" + file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

jbyteArray* bytesOf(const std::vector<uint8_t>& v) {
  jbyteArray* a = jNewArray<jbyte>(jint(v.size()));
  for (size_t i = 0; i < v.size(); i++) a->data[i] = jbyte(v[i]);
  return a;
}

}  // namespace

TEST(ParticleText, DrawsTheStyleOfTheGraphicsFileIntoTheAtlasBox) {
  std::string table = builtFont("body.fmc"), sheet = builtFont("body.png");
  if (table.empty() || sheet.empty()) GTEST_SKIP() << "the fonts are not built";
  auto* set = jnew<rt_ZipResources>();
  // The graphics file names only the picture; the table of the same stem goes into the archive
  // beside it.
  set->addArchive(bytesOf(buildZip({{"fonts/body.fmc", table}, {"fonts/body.png", sheet}})), nullptr);
  auto* graphics = jnew<rt_FileParameters>();
  graphics->set("style.levelScore.font.name"_j, "!fonts/body.png"_j);
  graphics->set("style.levelScore.color"_j, "FFFFFF"_j);
  auto* text = jnew<kavrel_ParticleText>(gui_look_FontEnvironment::asGadgetEnvironment(jnew<gui_look_ResourceFontEnvironment>(set)));

  // Nothing is set under style.timeBonus, and that is not an error: the caller gets null.
  EXPECT_EQ(text->loadStyle(graphics, "timeBonus"_j), nullptr);  // no font: no style
  java_lang_Object* style = text->loadStyle(graphics, "levelScore"_j);
  ASSERT_NE(style, nullptr);
  gui_look_Font* font = static_cast<gui_look_TextStyle*>(style)->font;
  jint height = text->lineHeight(style);
  EXPECT_EQ(height, font->lineHeight);

  // The text is measured character by character, and the widths must add up to what the font
  // itself gives for the whole string.
  java_lang_String* score = "+1250"_j;
  jintArray* widths = jNewArray<jint>(score->length());
  text->measure(style, score, widths);
  jint total = 0;
  for (jint w : *widths) {
    EXPECT_GT(w, 0);
    total += w;
  }
  EXPECT_EQ(total, font->charsWidth(score->chars, score->length()));

  // The image starts out transparent, so a pixel with any alpha has been painted. Drawing at y =
  // 40 leaves room to notice ink above the line.
  auto* atlas = jnew<gui_GC>(jnew<rt_image_Image>(300, 240, rt_image_Image::alphaTransparency));
  text->paint(atlas, style, score, 0, 40);
  jint inside = 0, outside = 0;
  for (jint y = 0; y < 240; y++)
    for (jint x = 0; x < 300; x++) {
      // Four pixels of slack are allowed to the right of the measured width, but none above or
      // below the line.
      bool inBox = x < total + 4 && y >= 40 && y < 40 + height;
      if (((uint32_t(atlas->pixels->data[y * atlas->scan + x]) >> 24) != 0)) (inBox ? inside : outside)++;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// The tool line writes codes 128 to 130 (bomb, hammer, boot) before each
// count; the body font draws them as the tools' icons, each its own shape.
TEST(ParticleText, DrawsTheToolIconsOfTheToolLine) {
  std::string table = builtFont("body.fmc"), sheet = builtFont("body.png");
  if (table.empty() || sheet.empty()) GTEST_SKIP() << "the fonts are not built";
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(bytesOf(buildZip({{"fonts/body.fmc", table}, {"fonts/body.png", sheet}})), nullptr);
  auto* graphics = jnew<rt_FileParameters>();
  graphics->set("style.toolBonus.font.name"_j, "!fonts/body.png"_j);
  graphics->set("style.toolBonus.color"_j, "FFFFFF"_j);
  auto* text = jnew<kavrel_ParticleText>(gui_look_FontEnvironment::asGadgetEnvironment(jnew<gui_look_ResourceFontEnvironment>(set)));
  java_lang_Object* style = text->loadStyle(graphics, "toolBonus"_j);
  ASSERT_NE(style, nullptr);
  jint height = text->lineHeight(style);

  std::vector<std::vector<bool>> inks;
  for (jchar code = 128; code <= 130; code++) {
    SCOPED_TRACE(int(code));
    // code is a jchar, so append() adds the character itself; as an int it would be written as the
    // digits "128".
    java_lang_String* line = jnew<java_lang_StringBuffer>()->append(code)->append("3"_j)->toString();
    jintArray* widths = jNewArray<jint>(line->length());
    text->measure(style, line, widths);
    // The icon is the first character. Only its columns are scanned below, which leaves out the
    // "3" behind it.
    jint icon = widths->data[0];
    EXPECT_GE(icon, 12);  // an icon's width, not a missing glyph's
    auto* atlas = jnew<gui_GC>(jnew<rt_image_Image>(300, 240, rt_image_Image::alphaTransparency));
    text->paint(atlas, style, line, 0, 40);
    std::vector<bool> ink;
    jint inIcon = 0;
    for (jint y = 40; y < 40 + height; y++)
      for (jint x = 0; x < icon; x++) {
        bool inked = (uint32_t(atlas->pixels->data[y * atlas->scan + x]) >> 24) != 0;
        // The ink is kept row by row as a flat list, so two icons compare equal only if both size
        // and shape agree.
        ink.push_back(inked);
        inIcon += inked;
      }
    EXPECT_GT(inIcon, 60);
    inks.push_back(ink);
  }
  // All three pairs are compared, because two unequal neighbours would still allow the first and
  // last to be the same.
  EXPECT_NE(inks[0], inks[1]);
  EXPECT_NE(inks[1], inks[2]);
  EXPECT_NE(inks[0], inks[2]);
}
