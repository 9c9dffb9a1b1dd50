// The camera's dead zone, glide and direct follow; the screen's fades, the
// fill beside a narrow cave, and scrolling the back buffer against painting
// it afresh.
#include <gtest/gtest.h>

#include <cmath>

#include "game/kavrel/GameCaveHooks.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;

namespace {

std::string openCave(int rowCount, int columnCount) {
  std::string map;
  for (int r = 0; r < rowCount; r++) {
    map += '"';
    for (int c = 0; c < columnCount; c++) map += (r * 7 + c * 3) % 5 == 0 ? 'o' : (r + c) % 4 == 0 ? '.' : ' ';
    map += '"';
  }
  map[1] = '+';
  return map;
}

kavrel_Camera* cameraOver(int rowCount, int columnCount) {
  auto* level = cavetest::levelOn(cavetest::archive({}));
  level->parseCave(cavetest::str(openCave(rowCount, columnCount)));
  auto* camera = jnew<kavrel_Camera>(level);
  camera->setSize(level->sizeWord);
  return camera;
}

Pixels painted(Scene s) {
  auto* image = jnew<rt_image_Image>(600, 600, 0);
  auto* g = jnew<rt_image_Graphics>(image);
  g->clear(jint(0x77777777));
  s.screen->paint(g);
  return Pixels(image->pixels->data, image->pixels->data + 600 * 600);
}

}  // namespace

// A quarter turn swaps the cave's width and height: the camera's range
// follows, so a wide, low cave turned tall scrolls down to a player near
// its new bottom (and no longer sideways).
TEST(Camera, AQuarterTurnGivesTheCameraTheTurnedCavesRange) {
  for (bool counterClockwise : {true, false}) {
    SCOPED_TRACE(counterClockwise ? "counter-clockwise" : "clockwise");
    kavrel_Camera* camera = cameraOver(11, 20);
    kavrel_Level* level = camera->level;
    level->camera = camera;
    level->attachHooks(jnew<kavrel_GameCaveHooks>(level, nullptr, nullptr));
    ASSERT_EQ(camera->maxX, 20 * 50 - 600);
    ASSERT_EQ(camera->maxY, 0);
    level->rotate(counterClockwise);
    EXPECT_EQ(camera->maxX, 0);
    EXPECT_EQ(camera->maxY, 20 * 50 - 600);
    camera->targetY = 17 * 50 - 325;
    for (int i = 0; i < 40; i++) camera->tick();
    EXPECT_EQ(camera->y, 20 * 50 - 600);
  }
}

TEST(Camera, AStillTargetInsideTheDeadZoneKeepsTheCameraStill) {
  kavrel_Camera* camera = cameraOver(40, 40);
  camera->setPosition(500, 500);
  camera->targetX = 500 + 100;
  camera->targetY = 500 - 105;
  for (int i = 0; i < 5; i++) camera->tick();
  EXPECT_EQ(camera->x, 500);
  EXPECT_EQ(camera->y, 500);
  EXPECT_FALSE(camera->moving);
}

// The glide closes the gap in 10 steps, at most 24 pixels a step.
TEST(Camera, LeavingTheDeadZoneStartsAGlideThatCentresExactly) {
  kavrel_Camera* camera = cameraOver(40, 40);
  camera->setPosition(500, 500);
  camera->targetX = 500 + 120;
  camera->targetY = 500;
  int previous = camera->x, steps = 0;
  while (camera->x != camera->targetX && steps < 30) {
    camera->tick();
    EXPECT_LE(camera->x - previous, 24);
    previous = camera->x;
    steps++;
  }
  EXPECT_EQ(camera->x, 620);
  EXPECT_EQ(steps, 10);
  camera->tick();
  EXPECT_FALSE(camera->moving);
}

TEST(Camera, DirectFollowMovesAtMost24PixelsAndStopsAtTheDeadZone) {
  kavrel_Camera* camera = cameraOver(40, 40);
  camera->directFollow = true;
  camera->setPosition(500, 500);
  camera->targetX = 500 + 400;
  camera->targetY = 500;
  for (int i = 0; i < 40; i++) {
    int before = camera->x;
    camera->tick();
    EXPECT_LE(camera->x - before, 24);
  }
  EXPECT_EQ(camera->x, 900 - kavrel_Camera::deadZone);
}

TEST(Camera, ANarrowCaveNeverScrollsSideways) {
  kavrel_Camera* camera = cameraOver(30, 12);
  EXPECT_EQ(camera->maxX, 0);
  camera->targetX = 900;
  camera->targetY = 900;
  for (int i = 0; i < 40; i++) camera->tick();
  EXPECT_EQ(camera->x, 0);
  EXPECT_GT(camera->y, 0);
  EXPECT_EQ(cameraOver(11, 20)->maxY, 0);
}

// Right of a narrow cave the view is colour 0.
TEST(Screen, TheViewBesideANarrowCaveIsFilledWithColourZero) {
  Scene s = sceneFor(openCave(8, 7));
  s.level->redrawStep();
  Pixels view = painted(s);
  for (int y = 0; y < 600; y += 7) {
    for (int x = 350; x < 600; x += 5) ASSERT_EQ(view[size_t(y * 600 + x)], 0u) << x << ", " << y;
    for (int x = 0; x < 350; x += 5) {
      if (y >= 400) {
        ASSERT_EQ(view[size_t(y * 600 + x)], 0u) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(view[size_t(20 * 600 + 20)] | 0xFF000000u, uint32_t(s.screen->backBuffer->pixels->data[20 * 1000 + 20]) | 0xFF000000u);
}

// Thirteen levels: each a factor (13 - level) / 13 of every channel, the
// last one black; the fade stops at its end.
TEST(Screen, FadesDarkenTheWholeViewInThirteenLevels) {
  Scene s = sceneFor(openCave(14, 14));
  s.level->redrawStep();
  Pixels clear = painted(s);
  s.screen->fadeDirection = 1;
  int steps = 0;
  while (s.screen->fadeStep()) {
    steps++;
    jint level = s.screen->fadeLevel;
    jint factor = (13 - level) * 256 / 13;
    Pixels faded = painted(s);
    for (size_t i = 0; i < faded.size(); i += 997) {
      uint32_t p = clear[i];
      uint32_t want = (((p & 0xFF00FFu) * uint32_t(factor) >> 8) & 0xFF00FFu) | (((p & 0xFF00u) * uint32_t(factor) >> 8) & 0xFF00u);
      ASSERT_EQ(faded[i], want) << "level " << level;
    }
  }
  EXPECT_EQ(steps, 13);
  EXPECT_EQ(s.screen->fadeLevel, 13);
  for (uint32_t p : painted(s)) ASSERT_EQ(p, 0u);
  s.screen->fadeDirection = -1;
  while (s.screen->fadeStep()) {
  }
  EXPECT_EQ(s.screen->fadeLevel, 0);
  EXPECT_EQ(painted(s), clear);
}

// Walking the view across a large cave scrolls the buffer in whole cells;
// what it shows is what painting everything afresh shows.
TEST(Screen, ScrollingTheBackBufferGivesThePictureOfARedraw) {
  Scene s = sceneFor(openCave(40, 40), 2);
  s.level->redrawStep();
  int scrolls = 0;
  for (int step = 0; step < 90; step++) {
    s.camera->targetX = step < 45 ? 1800 : 0;
    s.camera->targetY = step < 45 ? 1500 : 200;
    s.camera->tick();
    jint before = s.screen->originX + s.screen->originY * 4096;
    s.level->redrawStep();
    if (s.screen->originX + s.screen->originY * 4096 != before) scrolls++;
    Pixels scrolled = painted(s);
    fullRedraw(s);
    ASSERT_EQ(scrolled, painted(s)) << "step " << step;
  }
  EXPECT_GE(scrolls, 4);
}

// The turn picture starts as the view before the turn and ends, a quarter
// turn on and fully faded, as the view after it (here the same cave, so
// the turned-back capture turns forward onto the same picture).
TEST(Screen, TheTurnPictureGoesFromTheOldViewToTheNewOne) {
  for (bool clockwise : {true, false}) {
    Scene s = sceneFor(openCave(30, 30), 1);
    s.camera->setPosition(260, 340);
    s.level->redrawStep();
    Pixels before = painted(s);
    for (uint32_t& p : before) p &= 0xFFFFFF;
    s.screen->beginTurn();
    s.screen->finishTurn(clockwise);
    s.screen->drawTurn(0);
    EXPECT_EQ(painted(s), before);
    for (int i = 0; i < 20; i++) s.screen->stepTurnFade();
    s.screen->drawTurn(jfloat(clockwise ? M_PI / 2 : -M_PI / 2));
    EXPECT_EQ(painted(s), before) << (clockwise ? "clockwise" : "counter-clockwise");
    s.screen->endTurn();
    s.level->redrawStep();
    Pixels after = painted(s);
    for (uint32_t& p : after) p &= 0xFFFFFF;
    EXPECT_EQ(after, before);
  }
}
