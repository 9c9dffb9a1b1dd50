// The land theme's cave pictures as the game reads them: the graphics file
// and sheets made by the build (data/graphics/land/), loaded through the
// level and drawn by the cave drawing code.
//
// With KAVREL_WRITE_SHOTS=<folder> the drawn first sample level is also
// stored there as land-first-steps.png, to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "game/kavrel/Player.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing " << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The theme's files under their archive names, and a level file "t.lev"
// that is the given sample level in the land theme (as its episode says).
std::map<std::string, std::string> landArchive(const std::string& sampleLevel) {
  std::map<std::string, std::string> files;
  std::string dir = std::string(GRAPHICS_DIR) + "/land/";
  files["kavrel/gfx/land.gfx"] = fileText(dir + "land.gfx");
  for (const char* sheet : {"sprites", "ground", "empty", "glace"})
    files[std::string("kavrel/gfx/land/") + sheet + ".png"] = fileText(dir + sheet + ".png");
  files["t.lev"] = fileText(std::string(ARCHIVE_SOURCE_DIR) + "/kavrel/levels/" + sampleLevel) +
                   "\nland.graphicsFile=kavrel/gfx/land.gfx\n";
  return files;
}

Scene landScene(const std::string& sampleLevel) {
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(landArchive(sampleLevel)));
  auto* camera = jnew<kavrel_Camera>(level);
  auto* screen = jnew<kavrel_Screen>(level, camera);
  level->loadLevel("t.lev"_j);
  level->start();
  return {level, camera, screen};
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

}  // namespace

// Every slot the theme draws is defined, its frames lie inside its sheet,
// and no sprite frame is blank; the ground is a texture with its edge mask.
TEST(LandGraphics, EverySlotLoadsWithFramesInsideItsSheet) {
  Scene s = landScene("first-steps.lev");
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
TEST(LandGraphics, KeyElementsDifferInGreyScale) {
  Scene s = landScene("first-steps.lev");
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
TEST(LandGraphics, TheFirstSampleLevelDrawsCompletely) {
  Scene s = landScene("first-steps.lev");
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
    std::ofstream(std::string(folder) + "/land-first-steps.png", std::ios::binary)
        << png(std::min(w, 600), std::min(h, 600), picture);
  }
}

// A small cave of most elements, run for a few steps so that things move;
// stored for a look only (KAVREL_WRITE_SHOTS), checked to draw completely.
TEST(LandGraphics, AShowcaseCaveDrawsCompletely) {
  auto files = landArchive("first-steps.lev");
  files["t.lev"] =
      "theme=land\nland.graphicsFile=kavrel/gfx/land.gfx\nlevelTime=-1\nmap="
      "\"############\"\"#S..o.*.o..+\"\"#...o...*..+\"\"#.. ...... #\"\"#.>   @@ *.#\"\"#....+++  .#\"\"#g = ..o. <#\"\"#$...... .e#\"\"############\"\n";
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(files));
  auto* camera = jnew<kavrel_Camera>(level);
  Scene s{level, camera, jnew<kavrel_Screen>(level, camera)};
  level->loadLevel("t.lev"_j);
  level->start();
  for (int step = 0; step < 30; step++) {
    level->step();
    level->redrawStep();
  }
  fullRedraw(s);
  int w = std::min(kavrel_Level::columnsOf(level->sizeWord) * 50, 600);
  int h = std::min(kavrel_Level::rowsOf(level->sizeWord) * 50, 600);
  Pixels picture = area(s, 0, 0, w, h);
  int scribbled = 0;
  for (uint32_t p : picture) scribbled += p == 0x5A1234C7u;
  EXPECT_EQ(scribbled, 0);
  if (const char* folder = std::getenv("KAVREL_WRITE_SHOTS")) {
    for (uint32_t& p : picture) p |= 0xFF000000u;
    std::ofstream(std::string(folder) + "/land-showcase.png", std::ios::binary) << png(w, h, picture);
  }
}

TEST(LandGraphics, ALoneEarthCellHasSoftEdges) {
  auto files = landArchive("first-steps.lev");
  files["t.lev"] = "theme=land\nland.graphicsFile=kavrel/gfx/land.gfx\nlevelTime=-1\nmap=\"   \"\"   \"\" . \"\"   \"\n";
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(files));
  auto* camera = jnew<kavrel_Camera>(level);
  Scene s{level, camera, jnew<kavrel_Screen>(level, camera)};
  level->loadLevel("t.lev"_j);
  level->start();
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
