// Drawing rules beyond the pictures: slots that are not defined, the hand
// tool's tip, and drawing that never draws a random number.
#include <gtest/gtest.h>

#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/Rnd.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;
using C = kavrel_Cell;

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0, to;
  while ((to = text.find('\n', from)) != std::string::npos) {
    lines.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return lines;
}

}  // namespace

// No "amoebaE", "amoebaF", "amoebaG" or "boom": their tables hold frame 0
// and an explosion paints nothing of itself, without a division by zero.
TEST(CaveDrawing, UndefinedSlotsDrawNothingAndDivideByNothing) {
  auto files = sheets(3);
  std::string gfx;
  for (const std::string& line : split_lines(files["g.gfx"]))
    if (line.rfind("boom=", 0) != 0) gfx += line + "\n";
  files["g.gfx"] = gfx;
  files["t.lev"] = "graphicsFile=g.gfx\nmap=\"#####\"\"#@ *#\"\"#####\"\n";
  kavrel_Level* level = cavetest::levelOn(cavetest::archive(files));
  auto* camera = jnew<kavrel_Camera>(level);
  auto* screen = jnew<kavrel_Screen>(level, camera);
  level->loadLevel("t.lev"_j);
  level->start();
  for (jint slot : {51, 52, 53}) {
    ASSERT_NE(level->variations->data[slot], nullptr);
    for (jint j = 0; j < 16; j++) EXPECT_EQ(level->variations->data[slot]->data[j], 0);
  }
  EXPECT_FALSE(level->graphicsAt(C::boom)->defined);
  EXPECT_EQ(level->boomVariants, 1);
  level->cells->data[kavrel_Level::cellIndex(2, 3)] = C::boom | 5 << 16 | 3 << 21 | C::diamond << 24 | C::redrawBit;
  level->redrawStep();
  Scene s{level, camera, screen};
  Pixels withBoom = cavePicture(s);
  level->cells->data[kavrel_Level::cellIndex(2, 3)] = C::diamond | C::redrawBit;
  level->redrawStep();
  EXPECT_EQ(cavePicture(s), withBoom);  // only what the explosion leaves shows
}

TEST(CaveDrawing, TheHandToolsTipIndexIsChecked) {
  kavrel_Level* level = cavetest::levelOn(cavetest::archive({}));
  EXPECT_EQ(level->handTip(), nullptr);
  level->handTips = jArrayOf<java_lang_String*>("dig"_j, "push"_j);
  level->settings->handTipNdx = 1;
  EXPECT_TRUE(level->handTip()->equals("push"_j));
  for (jint bad : {2, -1, 1000}) {
    level->settings->handTipNdx = bad;
    EXPECT_EQ(level->handTip(), nullptr) << bad;
  }
}

// The opening exit's variation is drawn in the step from the cosmetic
// generator; painting, however often, leaves both generators alone.
TEST(CaveDrawing, DrawingNeverDrawsARandomNumber) {
  Scene s = sceneFor("\"#####\"\"#e e#\"\"#####\"", 4, 5);
  kavrel_Level* level = s.level;
  level->exitState = -5;
  level->exitGraphics = C::exitSlot;
  level->exitAlpha = 100;
  level->graphicsAt(C::exitSlot)->alpha = 100;
  jlong seed = level->cosmeticRnd->seed, caveSeed = level->rnd->seed;
  for (int i = 0; i < 3; i++) {
    level->flagAll();
    level->redrawStep();
  }
  EXPECT_EQ(level->cosmeticRnd->seed, seed);
  level->varyOpeningExits();
  EXPECT_NE(level->cosmeticRnd->seed, seed);
  for (jint column : {2, 4}) EXPECT_NE(level->cells->data[kavrel_Level::cellIndex(2, column)] & (1 << 24), 0);
  seed = level->cosmeticRnd->seed;
  level->varyOpeningExits();  // every exit has its variation already
  EXPECT_EQ(level->cosmeticRnd->seed, seed);
  EXPECT_EQ(level->rnd->seed, caveSeed);
}

// A hint cave paints like the level's own cave, cell (1, 1) at the target's
// origin, and leaves the level's cave, grid and buffer as they were.
TEST(CaveDrawing, AHintCaveIsPaintedLikeTheLevel) {
  Scene s = sceneFor("\"+ . o\"\"*  @.\"\"..>  \"", 2);
  s.level->redrawStep();
  Pixels expected = cavePicture(s);
  jintArray* mini = jNewArray<jint>(kavrel_Level::gridSize);
  std::copy(s.level->cells->data, s.level->cells->data + kavrel_Level::gridSize, mini->data);
  jintArray* ownCells = s.level->cells;
  jint ownSize = s.level->sizeWord;
  jint size = s.level->sizeWord, w = kavrel_Level::columnsOf(size) * 50, h = kavrel_Level::rowsOf(size) * 50;
  auto* target = jnew<rt_image_Graphics>(jnew<rt_image_Image>(w, h, 0));
  s.level->renderMini(mini, jNewArray<jint>(kavrel_Level::gridSize), size, target,
                      s.level->graphicsAt(C::amoeba)->tick);
  Pixels painted(target->pixels->data, target->pixels->data + w * h);
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(s.level->cells, ownCells);
  EXPECT_EQ(s.level->sizeWord, ownSize);
  EXPECT_EQ(s.level->backBuffer, s.screen->target);
}
