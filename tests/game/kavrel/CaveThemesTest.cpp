// The cave themes' pictures as the game reads them: each theme's graphics
// file and sheets made by the build (data/graphics/<theme>/), loaded through
// the level and drawn by the cave drawing code; its particle effects loaded
// and started as the cave starts them.
//
// With KAVREL_WRITE_SHOTS=<folder> the drawn first sample level and a
// showcase cave are also stored there as <theme>-first-steps.png and
// <theme>-showcase.png, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <tuple>

#include "game/kavrel/ParticleText.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Player.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "platform/Parameters.h"
#include "platform/image/AnimDecoder.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing " << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The theme's files under their archive names, and a level file "t.lev"
// that is the given sample level in that theme. Every picture the build
// drew for the theme comes along, the particles' too.
std::map<std::string, std::string> themeArchive(const std::string& theme, const std::string& sampleLevel) {
  std::map<std::string, std::string> files;
  std::string dir = std::string(GRAPHICS_DIR) + "/" + theme + "/";
  for (const char* kind : {".gfx", ".anm"}) files["kavrel/gfx/" + theme + kind] = fileText(dir + theme + kind);
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".png")
      files["kavrel/gfx/" + theme + "/" + entry.path().filename().string()] = fileText(entry.path().string());
  std::string level = fileText(std::string(ARCHIVE_SOURCE_DIR) + "/kavrel/levels/" + sampleLevel);
  size_t at = level.find("theme=");
  if (at != std::string::npos) level.erase(at, level.find('\n', at) - at + 1);
  files["t.lev"] = level + "\ntheme=" + theme + "\n" + theme + ".graphicsFile=kavrel/gfx/" + theme + ".gfx\n";
  return files;
}

Scene sceneOf(const std::map<std::string, std::string>& files, bool withParticles = false) {
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(files));
  if (withParticles) jnew<kavrel_Particles>(level);  // it joins the level and loads with its graphics
  auto* camera = jnew<kavrel_Camera>(level);
  auto* screen = jnew<kavrel_Screen>(level, camera);
  level->loadLevel("t.lev"_j);
  level->start();
  return {level, camera, screen};
}

// A cave of the given map in the theme, without a time limit.
std::map<std::string, std::string> themeCave(const std::string& theme, const std::string& map) {
  auto files = themeArchive(theme, "first-steps.lev");
  files["t.lev"] = "theme=" + theme + "\n" + theme + ".graphicsFile=kavrel/gfx/" + theme + ".gfx\nlevelTime=-1\nmap=" + map + "\n";
  return files;
}

kavrel_Level_ItemGraphics* slot(Scene s, jint index) {
  return static_cast<kavrel_Level_ItemGraphics*>(s.level->graphics->data[index]);
}

// The theme draws every named slot.
const std::vector<jint>& drawnSlots() {
  static std::vector<jint> slots;
  if (slots.empty())
    for (jint i = 0; i < kavrel_Level::slotCount; i++)
      if (i != 4 && i != 7 && i != 20 && i != 30) slots.push_back(i);  // filled at level start, or unused
  return slots;
}

// Frame f's 60 x 60 pixels of a one-cell graphics.
Pixels framePixels(kavrel_Level_ItemGraphics* g, jint f) {
  rt_image_Image* image = g->image;
  jint column = f % g->framesPerRow + g->firstColumn, row = f / g->framesPerRow + g->firstRow;
  Pixels out;
  for (jint y = 0; y < 60; y++)
    for (jint x = 0; x < 60; x++)
      out.push_back(uint32_t(image->pixels->data[image->offset + (row * 60 + y) * image->scan + column * 60 + x]));
  return out;
}

// Luminance of a pixel laid over black, 0..255.
double grey(uint32_t p) {
  double a = double(p >> 24) / 255.0;
  return a * (0.299 * double((p >> 16) & 0xFF) + 0.587 * double((p >> 8) & 0xFF) + 0.114 * double(p & 0xFF));
}

// Most elements in one small cave.
const std::string showcaseMap =
    "\"############\"\"#S..o.*.o..+\"\"#...o...*..+\"\"#.. ...... #\"\"#.>   @@ *.#\"\"#....+++  .#\"\"#g = ..o. <#\"\"#$...... .e#\"\"############\"";

class CaveTheme : public ::testing::TestWithParam<std::string> {};

}  // namespace

// Every slot the theme draws is defined, its frames lie inside its sheet,
// and no sprite frame is blank; the ground is a texture with its edge mask.
TEST_P(CaveTheme, EverySlotLoadsWithFramesInsideItsSheet) {
  Scene s = sceneOf(themeArchive(GetParam(), "first-steps.lev"));
  for (jint index : drawnSlots()) {
    kavrel_Level_ItemGraphics* g = slot(s, index);
    SCOPED_TRACE("slot " + std::to_string(index));
    ASSERT_TRUE(g->defined);
    ASSERT_NE(g->image, nullptr);
    bool tiled = g->isTiled() || index == 1;  // the ground is always a texture
    jint frameW = tiled ? g->cellsWide * 50 : 60, frameH = tiled ? g->cellsHigh * 50 : 60;
    jint lastFrame = g->frameCount + g->frameOffset - 1;
    lastFrame = std::min(lastFrame, g->framesPerRow * g->variantRows - 1);
    jint columns = g->firstColumn + std::min(g->framesPerRow, g->frameCount);
    jint rows = g->firstRow + lastFrame / g->framesPerRow + 1;
    EXPECT_LE(columns * frameW, g->image->width);
    EXPECT_LE(rows * frameH, g->image->height);
    if (tiled) continue;
    for (jint f = g->frameOffset; f < g->frameCount; f++) {
      int opaque = 0;
      for (uint32_t p : framePixels(g, f)) opaque += (p >> 24) >= 0x40;
      EXPECT_GT(opaque, 60) << "frame " << f << " is (nearly) blank";
    }
  }
  EXPECT_TRUE(slot(s, 0)->isTiled());
  EXPECT_EQ(slot(s, 9)->frameCount, 16) << "a rolling stone has 16 frames";
}

// Elements a player must tell apart differ in their grey-scale pictures,
// not only in hue: the silhouettes and shading of any two of them differ
// over a good part of the sprite.
TEST_P(CaveTheme, KeyElementsDifferInGreyScale) {
  Scene s = sceneOf(themeArchive(GetParam(), "first-steps.lev"));
  const std::vector<std::pair<jint, const char*>> elements = {
      {3, "wall"}, {2, "steel"}, {8, "diamond"}, {9, "stone"}, {12, "bomb"}, {11, "dynamite"},
      {18, "eenemy"}, {19, "denemy"}, {50, "amoeba"}, {33, "player"}, {15, "exit"},
      {13, "hammer"}, {14, "boot"}, {16, "pfloor"}, {17, "cfloor"}, {21, "detonator"}, {22, "warp"},
      {25, "extralife"}, {26, "extratime"}, {27, "doublepts"}, {28, "reversectl"}, {29, "freeze"}, {49, "diamondX"}};
  for (size_t i = 0; i < elements.size(); i++)
    for (size_t j = i + 1; j < elements.size(); j++) {
      kavrel_Level_ItemGraphics* a = slot(s, elements[i].first);
      kavrel_Level_ItemGraphics* b = slot(s, elements[j].first);
      Pixels pa = framePixels(a, a->frameOffset);
      Pixels pb = framePixels(b, b->frameOffset);
      int differing = 0;
      for (size_t k = 0; k < pa.size(); k++) differing += std::fabs(grey(pa[k]) - grey(pb[k])) > 24.0;
      EXPECT_GT(differing, 500) << elements[i].second << " and " << elements[j].second << " look alike in grey";
    }
}

// The first sample level drawn by the cave drawing code once the player is
// in: every pixel of the cave is painted (nothing of the scribbled buffer
// shows), and a redraw gives the same bytes.
TEST_P(CaveTheme, TheFirstSampleLevelDrawsCompletely) {
  Scene s = sceneOf(themeArchive(GetParam(), "first-steps.lev"));
  auto* info = jnew<kavrel_PlayerInfo>();
  info->newGame();
  s.level->player = jnew<kavrel_Player>(s.level, info);
  s.level->player->rnd = s.level->rnd;
  for (int step = 0; step < 40; step++) {  // past the start, so the player shows
    s.level->step();
    s.level->redrawStep();
  }
  fullRedraw(s);
  int w = kavrel_Level::columnsOf(s.level->sizeWord) * 50, h = kavrel_Level::rowsOf(s.level->sizeWord) * 50;
  Pixels picture = area(s, 0, 0, std::min(w, 600), std::min(h, 600));
  int scribbled = 0;
  for (uint32_t p : picture) scribbled += p == 0x5A1234C7u;
  EXPECT_EQ(scribbled, 0);
  fullRedraw(s);
  EXPECT_EQ(picture, area(s, 0, 0, std::min(w, 600), std::min(h, 600)));
  if (const char* folder = std::getenv("KAVREL_WRITE_SHOTS")) {
    for (uint32_t& p : picture) p |= 0xFF000000u;
    std::ofstream(std::string(folder) + "/" + GetParam() + "-first-steps.png", std::ios::binary)
        << png(std::min(w, 600), std::min(h, 600), picture);
  }
}

// A small cave of most elements, run for a few steps so that things move;
// stored for a look only (KAVREL_WRITE_SHOTS), checked to draw completely.
TEST_P(CaveTheme, AShowcaseCaveDrawsCompletely) {
  Scene s = sceneOf(themeCave(GetParam(), showcaseMap), true);
  kavrel_Level* level = s.level;
  for (int step = 0; step < 30; step++) {
    level->step();
    level->redrawStep();
  }
  // a few effects in flight over it
  for (auto [effect, row, column] : {std::tuple{"get.diamond.super", 2, 3}, {"boom.smoke", 4, 9}, {"bonus.life", 6, 3},
                                     {"stone.hammer", 7, 7}, {"dig", 3, 6}, {"ground.stopping.heavy", 2, 10}})
    level->particles->emitAt(kavrel_Particles::effectIndex(effect), kavrel_Level::cellIndex(row, column));
  level->particles->emitAt(kavrel_Particles::number, kavrel_Level::cellIndex(5, 5))->showNumber(20);
  for (int step = 0; step < 6; step++) level->particles->stepAll();
  fullRedraw(s);
  int w = std::min(kavrel_Level::columnsOf(level->sizeWord) * 50, 600);
  int h = std::min(kavrel_Level::rowsOf(level->sizeWord) * 50, 600);
  Pixels picture = area(s, 0, 0, w, h);
  int scribbled = 0;
  for (uint32_t p : picture) scribbled += p == 0x5A1234C7u;
  EXPECT_EQ(scribbled, 0);
  if (const char* folder = std::getenv("KAVREL_WRITE_SHOTS")) {
    for (uint32_t& p : picture) p |= 0xFF000000u;
    std::ofstream(std::string(folder) + "/" + GetParam() + "-showcase.png", std::ios::binary) << png(w, h, picture);
  }
}

TEST_P(CaveTheme, ALoneEarthCellHasSoftEdges) {
  Scene s = sceneOf(themeCave(GetParam(), "\"   \"\"   \"\" . \"\"   \""));
  fullRedraw(s);
  // Earth cell (3, 2): x 50..100, y 100..150. Its centre is plain tile; its
  // outermost column is mostly the empty cave, half-way in a blend.
  Pixels centre = area(s, 70, 120, 10, 10), outer = area(s, 50, 110, 1, 30), empty = area(s, 10, 10, 1, 1);
  double centreGrey = 0, outerGrey = 0;
  for (uint32_t p : centre) centreGrey += grey(p | 0xFF000000u) / double(centre.size());
  for (uint32_t p : outer) outerGrey += grey(p | 0xFF000000u) / double(outer.size());
  double emptyGrey = grey(empty[0] | 0xFF000000u);
  EXPECT_LT(std::fabs(outerGrey - emptyGrey), std::fabs(centreGrey - emptyGrey) / 2);
}

// Every effect the cave starts shows something: parts with a picture, big
// and opaque enough to be drawn, within its first second; and every one ends
// by itself, so that no emitter keeps the cells under it redrawing. A
// number shows one picture a digit.
TEST_P(CaveTheme, EveryEffectShowsPartsAndEnds) {
  Scene s = sceneOf(themeCave(GetParam(), "\"      \"\"      \"\"      \"\"      \""));
  auto* particles = jnew<kavrel_Particles>(s.level);
  java_lang_String* file = cavetest::str("kavrel/gfx/" + GetParam() + ".gfx");
  particles->load(jnew<rt_FileParameters>(s.level->resources, file), s.level->resources);
  const jint cell = kavrel_Level::cellIndex(2, 3);
  for (jint effect = 0; effect < kavrel_Particles::effectCount; effect++) {
    if (effect == kavrel_Particles::number || effect == kavrel_Particles::text) continue;
    SCOPED_TRACE(kavrel_Particles::effectName(effect));
    particles->stopAll();
    kavrel_Particles_Particle* emitter = particles->emitAt(effect, cell);
    ASSERT_NE(emitter, nullptr);
    int mostShown = 0, steps = 0;
    for (; steps < 250 && particles->runningCount() > 0; steps++) {
      particles->stepAll();
      int shown = 0;
      for (kavrel_Particles_Particle* e = particles->head; e != nullptr; e = e->next)
        for (kavrel_Particles_Part* p = e->firstPart; p != nullptr; p = p->next)
          shown += p->image != nullptr && p->alpha > 15 && p->drawnWidth >= 2 && p->drawnHeight >= 2;
      if (steps < 25) mostShown = std::max(mostShown, shown);
    }
    EXPECT_GT(mostShown, 0);
    EXPECT_LT(steps, 250) << "still running after 10 seconds";
  }
  particles->stopAll();
  kavrel_Particles_Particle* number = particles->emitAt(kavrel_Particles::number, cell);
  ASSERT_NE(number, nullptr);
  number->showNumber(20);
  std::vector<rt_image_Image*> digits;
  for (kavrel_Particles_Part* p = number->firstPart; p != nullptr; p = p->next) digits.push_back(p->image);
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_NE(digits[0], digits[1]);
}

// The gadgets' animations of the theme ("<theme>.anm<name>", through the
// descriptor decoder) show the same pictures as the cave's graphics of that
// name: the same frames of the sheet, one game step (40 ms) a tick.
TEST_P(CaveTheme, AnimationsShowTheGraphicsFrames) {
  Scene s = sceneOf(themeArchive(GetParam(), "first-steps.lev"));
  rt_Resources* resources = s.level->resources;
  rt_image_AnimDecoder::registerWith(resources);
  std::string descriptor = "kavrel/gfx/" + GetParam() + ".anm";
  ASSERT_NE(resources->get(cavetest::str(descriptor)), nullptr);
  auto* graphics = jnew<rt_FileParameters>(resources, cavetest::str("kavrel/gfx/" + GetParam() + ".gfx"));
  int sequences = 0;
  std::istringstream lines(fileText(std::string(GRAPHICS_DIR) + "/" + GetParam() + "/" + GetParam() + ".anm"));
  for (std::string line; std::getline(lines, line);) {
    std::string name = line.substr(0, line.find('='));
    if (line.empty() || line[0] == '#' || name == "image" || name == "rows" || name == "cols") continue;
    SCOPED_TRACE(name);
    sequences++;
    java_lang_String* definition = graphics->get(cavetest::str(name));
    ASSERT_NE(definition, nullptr) << "no graphics of that name";
    kavrel_Level_ItemGraphics* g = kavrel_Level_ItemGraphics::parse(resources, definition, false);
    auto* animation = static_cast<rt_image_Image*>(resources->get(cavetest::str(descriptor + "<" + name + ">")));
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->frameTable, nullptr);
    ASSERT_EQ(animation->frameTable->length, g->frameCount);
    for (jint f = 0; f < g->frameCount; f++) {
      jint ms = animation->setFrame(f);
      if (g->frameCount > 1) {  // a still picture is not animated
        EXPECT_EQ(ms, 40 * g->ticksPerFrame);
      }
      ASSERT_EQ(animation->width, 60);
      Pixels shown;
      for (jint y = 0; y < 60; y++)
        for (jint x = 0; x < 60; x++) shown.push_back(uint32_t(animation->pixels->data[animation->offset + y * animation->scan + x]));
      EXPECT_TRUE(shown == framePixels(g, f)) << "frame " << f;
    }
  }
  EXPECT_GT(sequences, 10);
}

// The bonus and score texts: every style of the theme finds its font (the
// fonts as the build made them), and a text shows one part a character.
TEST_P(CaveTheme, TheBonusTextsHaveTheirLooks) {
  auto files = themeCave(GetParam(), "\"      \"\"      \"");
  for (const char* font : {"body", "hud", "title", "small"})
    for (const char* kind : {".fmc", ".png"})
      files[std::string("fonts/") + font + kind] = fileText(std::string(GRAPHICS_DIR) + "/../fonts/" + font + kind);
  Scene s = sceneOf(files);
  auto* particles = jnew<kavrel_Particles>(s.level);
  particles->textLook = jnew<kavrel_ParticleText>(
      gui_look_FontEnvironment::asGadgetEnvironment(jnew<gui_look_ResourceFontEnvironment>(s.level->resources)));
  java_lang_String* file = cavetest::str("kavrel/gfx/" + GetParam() + ".gfx");
  particles->load(jnew<rt_FileParameters>(s.level->resources, file), s.level->resources);
  // what each style writes: every character has a width, and the line fits the atlas
  const char* samples[kavrel_Particles::styleCount] = {"Time bonus", "125 x 10 = 1250", "Tool bonus", "3 x 50 = 150",
                                                       "Level score", "-12500", "Level completed!"};
  for (jint style = 0; style < kavrel_Particles::styleCount; style++) {
    SCOPED_TRACE(kavrel_Particles::styleName(style));
    java_lang_Object* look = particles->styles->data[style];
    ASSERT_NE(look, nullptr);
    java_lang_String* sample = cavetest::str(samples[style]);
    jintArray* widths = jNewArray<jint>(sample->length());
    particles->textLook->measure(look, sample, widths);
    jint total = 0;
    for (jint i = 0; i < sample->length(); i++) {
      if (sample->charAt(i) != ' ') {
        EXPECT_GT(widths->data[i], 2) << "no glyph for '" << char(sample->charAt(i)) << "'";
      }
      total += widths->data[i];
    }
    EXPECT_LE(total, kavrel_Particles::atlasWidth);
  }
  java_lang_String* line = "Level completed"_j;
  ASSERT_NE(particles->emitText(kavrel_Particles::text, -40, line, kavrel_Particles::levelCompleted), nullptr);
  int most = 0;
  for (int step = 0; step < 40; step++) {
    particles->stepAll();
    int shown = 0;
    for (kavrel_Particles_Particle* e = particles->head; e != nullptr; e = e->next)
      for (kavrel_Particles_Part* p = e->firstPart; p != nullptr; p = p->next) shown += p->image != nullptr && p->alpha > 15;
    most = std::max(most, shown);
  }
  EXPECT_EQ(most, line->length());
}

INSTANTIATE_TEST_SUITE_P(Themes, CaveTheme, ::testing::Values("land", "ice", "lava"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
