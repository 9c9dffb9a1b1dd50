// The game's bitmap fonts, as the font tool renders them into the build
// tree, read through the font classes and measured against FreeType for the
// face and size of their recipes: advances with the recipe's tracking,
// kerning pairs, and the line (grown by the outline and the shadow).
#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/look/Font.h"
#include "gui/look/MCFont.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "tests/gui/look/LookFixtures.h"

namespace {

using namespace looktest;

// The fonts sit in the build tree beside the tests' folder.
std::string fontsFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string below is built from the returned length. If
  // the link cannot be read, the folder is empty.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string exe(path, size_t(n));
  return exe.substr(0, exe.rfind('/')) + "/../fonts";
}

// Sizes and offsets are in pixels. A key missing from the recipe keeps the default given here, so
// no outline and no shadow.
struct Recipe {
  std::string face;
  int size = 0, tracking = 0, outline = 0, shadowX = 0, shadowY = 0;
  bool shadow = false;
};

Recipe readRecipe(const std::string& path) {
  Recipe r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key, equals;
    // The second word is the equals sign, read just to get past it; it must therefore stand
    // between spaces. Lines with other keys have no effect.
    words >> key >> equals;
    if (key == "face") words >> r.face;
    if (key == "size") words >> r.size;
    if (key == "tracking") words >> r.tracking;
    if (key == "outline") words >> r.outline;
    if (key == "shadow") {
      std::string colour;
      words >> r.shadowX >> r.shadowY >> colour;
      // A colour of nine characters ends in two alpha digits. Alpha 00 makes the shadow invisible,
      // so it counts as none; a shorter colour has no alpha and counts as opaque.
      r.shadow = colour.size() < 9 || colour.substr(7, 2) != "00";
    }
  }
  return r;
}

TEST(GameFontsTest, EveryFontMeasuresAsFreeTypeSetsItsFace) {
  std::string folder = fontsFolder();
  const char* names[] = {"body", "small", "title", "hud"};
  if (readFile(folder + "/body.fmc").empty()) GTEST_SKIP() << "the fonts are not built in " << folder;
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const char* name : names) {
    std::string base = std::string(name);
    Recipe recipe = readRecipe(std::string(TEST_DATA_DIR) + "/../data/fonts/" + base + ".font");
    auto* env = jnew<test_LookEnvironment>(std::vector<std::pair<std::string, std::string>>{
        {base + ".png", readFile(folder + "/" + base + ".png")}, {base + ".fmc", readFile(folder + "/" + base + ".fmc")}});
    auto* font = static_cast<gui_look_Font*>(env->getLook(1, js("!" + base + ".png,0,,,,")));
    ASSERT_NE(font, nullptr) << name;
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, ("/usr/share/fonts/truetype/" + recipe.face).c_str(), 0, &face), 0) << name;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(recipe.size));

    // The outline grows the line on both sides, the shadow just on the side it falls to. With an
    // outline of 1 and a shadowY of 2, up is 1 and down is 1 + 2 = 3.
    int up = recipe.outline + (recipe.shadow ? std::max(0, -recipe.shadowY) : 0);
    int down = recipe.outline + (recipe.shadow ? std::max(0, recipe.shadowY) : 0);
    // Adding 63 before the shift rounds 1/64 pixels up: 928, or 14.5 pixels, becomes 15. The
    // descender is negative and is negated first, so that it too rounds away from the baseline.
    int ascender = int((face->size->metrics.ascender + 63) >> 6);
    int descender = int((-face->size->metrics.descender + 63) >> 6);
    EXPECT_EQ(font->lineHeight, ascender + descender + up + down) << name;
    EXPECT_EQ(font->ascent, ascender + up) << name;
    // An outline or a visible shadow needs colours of its own, so such a font cannot be a plain
    // coverage mask.
    EXPECT_EQ(font->colourFont, recipe.outline > 0 || recipe.shadow) << name;

    // Characters the font lacks are left out, because FreeType could still give them an advance
    // and the sums would differ.
    std::u16string sample;
    for (char16_t c : std::u16string(u"AVATAR Wave, Toy Yo: To 0123456789 x+/% \u00e9t\u00e9 \u201cquoted\u201d"))
      if (font->hasGlyph(c)) sample += c;
    ASSERT_GT(sample.size(), 8u) << name;
    long expected = 0;
    // Glyph index 0 stands for no predecessor, so the first character gets no kerning.
    FT_UInt previous = 0;
    for (char16_t c : sample) {
      FT_UInt index = FT_Get_Char_Index(face, c);
      if (previous != 0 && FT_HAS_KERNING(face)) {
        FT_Vector kerning{};
        FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
        // Rounds to the nearest pixel, for negative values too: -40 / 64 gives (-40 + 32) >> 6 =
        // -1.
        expected += (kerning.x + 32) >> 6;
      }
      FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
      // Each advance is rounded before it is added, since the bitmap font moves by whole pixels;
      // rounding the sum once would drift away from it. Tracking is added after the last character
      // as well.
      expected += ((face->glyph->advance.x + 32) >> 6) + recipe.tracking;
      previous = index;
    }
    EXPECT_EQ(font->charsWidth(sample.data(), jint(sample.size())), expected) << name;
    // Each face is released before the library that owns it.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
}

// The title font carries its own colours (shadow and outline included);
// the body font is a coverage mask drawn in the style's colour.
TEST(GameFontsTest, ColourAndCoverageFontsPaintInLabels) {
  std::string folder = fontsFolder();
  if (readFile(folder + "/title.fmc").empty()) GTEST_SKIP() << "the fonts are not built in " << folder;
  std::vector<std::pair<std::string, std::string>> files;
  for (std::string name : {"title", "body"})
    for (std::string ext : {".png", ".fmc"}) files.push_back({name + ext, readFile(folder + "/" + name + ext)});
  auto* env = jnew<test_LookEnvironment>(files);
  auto* gc = jnew<gui_GC>(240, 70);
  gc->clear(jint(0xFF26384A));
  const char* specs[] = {"!title.png,0,,,,", "!body.png,0,,,,"};
  const char16_t* texts[] = {u"Tarnwick", u"Dig for diamonds …"};
  // The title takes rows 0 to 45 and the body text the 24 rows from 46, which together fill the
  // height of 70.
  for (int i = 0; i < 2; i++) {
    auto* style = jnew<gui_look_TextStyle>();
    style->font = static_cast<gui_look_Font*>(env->getLook(1, js(specs[i])));
    ASSERT_NE(style->font, nullptr);
    // Colour 0 would leave a coverage font without a visible colour; the title can have it because
    // its pixels bring their own.
    style->colour = i == 0 ? 0 : jint(0xFFF2EEDC);
    style->xAnchor = 2;  // centred
    auto* text = jnew<gui_look_Text>();
    text->setText(ju(texts[i]));
    EXPECT_TRUE(style->paintText(gc, 0, i == 0 ? 0 : 46, 240, i == 0 ? 46 : 24, text, 0, 0));
  }
  expectPicture("gamefonts", gc);
}

}  // namespace
