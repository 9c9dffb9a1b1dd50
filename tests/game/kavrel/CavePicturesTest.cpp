// Rendered caves against stored reference pictures, and the drawing rules
// whose effect a picture alone would not name.
#include <gtest/gtest.h>

#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;
using C = kavrel_Cell;

namespace {

std::string rows(std::initializer_list<std::string> list) {
  std::string map;
  for (const std::string& r : list) map += "\"" + r + "\"";
  return map;
}

jint& cell(Scene s, jint row, jint column) { return s.level->cells->data[kavrel_Level::cellIndex(row, column)]; }

// Draws the step's changes, then checks that a full redraw agrees.
Pixels drawnAndConsistent(Scene s) {
  s.level->redrawStep();
  Pixels incremental = cavePicture(s);
  fullRedraw(s);
  EXPECT_EQ(incremental, cavePicture(s)) << "incremental and full redraw differ";
  return incremental;
}

int width(Scene s) { return kavrel_Level::columnsOf(s.level->sizeWord) * 50; }
int height(Scene s) { return kavrel_Level::rowsOf(s.level->sizeWord) * 50; }

}  // namespace

// A roll is a mover in its source cell with links in the side cell and the
// target; the side cell and the target are painted before the stone, so no
// phase leaves a hole, and in the late phases of a roll to the left the
// target link paints the stone.
TEST(CavePictures, AStoneRollingOffAWallLeavesNoHoles) {
  for (jint direction : {7, 6}) {
    Scene s = sceneFor(rows({"#####", "# o #", "# + #", "#   #", "#####"}));
    s.level->redrawStep();
    jint stone = kavrel_Level::cellIndex(2, 3);
    jint side = stone + (direction == 7 ? 1 : -1), target = side + 64;
    for (jint phase = 1; phase <= 6; phase++) {
      cell(s, 2, 3) = (cell(s, 2, 3) & 0xF00000FF) | direction << 8 | phase << 12 | C::movingBit | C::stone;
      s.level->cells->data[side] = C::link | C::movingBit | (direction == 7 ? 0 : 1) << 8;
      s.level->cells->data[target] = C::link | C::movingBit | (direction == 7 ? 4 : 5) << 8;
      s.level->redrawCell(stone + 64);  // the corner the arc sweeps
      Pixels picture = drawnAndConsistent(s);
      if (phase == (direction == 7 ? 3 : 5))
        expectPicture(direction == 7 ? "roll-right-phase3" : "roll-left-phase5", width(s), height(s), picture);
    }
  }
}

// Timer 10: (1792 - 2560) / 7 < 0 until the timer is 6.
TEST(CavePictures, ANewAmoebaCellIsInvisibleForFourSteps) {
  Scene s = sceneFor(rows({"#####", "#   #", "#   #", "#####"}));
  s.level->redrawStep();
  Pixels without = cavePicture(s);
  for (jint timer = 10; timer >= 0; timer--) {
    cell(s, 2, 3) = C::amoeba | timer << 16 | C::redrawBit;
    Pixels picture = drawnAndConsistent(s);
    if (timer >= 7)
      EXPECT_EQ(picture, without) << "timer " << timer;
    else
      EXPECT_NE(picture, without) << "timer " << timer;
    if (timer == 3) expectPicture("amoeba-fading-in", width(s), height(s), picture);
  }
}

// With cell (1, 1) empty the border is solid but not drawn: nothing of it
// reaches into the cave. A drawn border overhangs the left column and the
// bottom row by 10 pixels.
TEST(CavePictures, OpenCaveEdges) {
  Scene open = sceneFor(rows({"   .", " *  ", "  o "}));
  Scene walled = sceneFor(rows({"+  .", " *  ", "  o "}));
  Pixels openPicture = drawnAndConsistent(open), walledPicture = drawnAndConsistent(walled);
  expectPicture("edges-open", width(open), height(open), openPicture);
  expectPicture("edges-walled", width(walled), height(walled), walledPicture);
  int w = width(open);
  EXPECT_NE(walledPicture[size_t(75 * w + 2)], openPicture[size_t(75 * w + 2)]);   // left overhang
  EXPECT_NE(walledPicture[size_t(145 * w + 75)], openPicture[size_t(145 * w + 75)]);  // bottom overhang
  EXPECT_EQ(walledPicture[size_t(75 * w + 12)], openPicture[size_t(75 * w + 12)]);
}

// Bit 27 mirrors an enemy: its opaque body reads right to left.
TEST(CavePictures, ARightFacingEnemyIsMirrored) {
  Scene s = sceneFor(rows({"#######", "#     #", "# > > #", "#     #", "#######"}));
  cell(s, 3, 5) |= C::mirrorBit | C::redrawBit;
  Pixels picture = drawnAndConsistent(s);
  expectPicture("enemies", width(s), height(s), picture);
  int w = width(s);
  auto at = [&](int x, int y) { return picture[size_t(y * w + x)]; };
  for (int v = 100; v < 140; v++)
    for (int u = 10; u < 50; u++) ASSERT_EQ(at(200 + u, v), at(100 + 59 - u, v)) << u << ", " << v;
}

// A lone ground cell shows its four edges and corners blended away; ground
// next to ground shows the plain tile across the shared sides.
TEST(CavePictures, GroundEdgesAndCorners) {
  Scene s = sceneFor(rows({"########", "#      #", "# .  ..#", "#    ..#", "#      #", "########"}));
  Pixels picture = drawnAndConsistent(s);
  expectPicture("ground-edges", width(s), height(s), picture);
  Pixels tile = tileSheet(50, 50, 1, 0x603000);
  int w = width(s);
  for (int y = 105; y < 185; y++)
    for (int x = 285; x < 315; x++) {
      ASSERT_EQ(picture[size_t(y * w + x)], tile[size_t((y % 50) * 50 + x % 50)]) << x << ", " << y;
    }
  // The lone cell's body is tile, its rim is not.
  EXPECT_EQ(picture[size_t(125 * w + 125)], tile[size_t(25 * 50 + 25)]);
  EXPECT_NE(picture[size_t(125 * w + 103)], tile[size_t(25 * 50 + 3)]);
}
