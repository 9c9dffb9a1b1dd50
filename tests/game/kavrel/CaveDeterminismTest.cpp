// The same seed and the same input give the same cave at every step,
// whatever is drawn: a run with hooks that draw (clear the redraw bits, turn
// vacated cells empty, move a camera about, draw random numbers of their
// own) matches a run without any.
#include <gtest/gtest.h>

#include "game/kavrel/Rnd.h"
#include "tests/game/kavrel/CaveRules.h"

using namespace caverules;

namespace {

// Does to the cells what painting does, and asks for everything a screen
// would: a moving camera, effects that draw random numbers of their own.
struct DrawingHooks : kavrel_CaveHooks {
  kavrel_Level* level = nullptr;
  kavrel_Rnd* own = nullptr;
  jint frame = 0, effects = 0, sounds = 0;
  void redraw() override {
    for (jint i = 0; i < kavrel_Level::gridSize; i++) {
      jint& w = level->cells->data[i];
      if (w == kavrel_Cell::movingBit) w = kavrel_Cell::redrawBit;
      w &= ~kavrel_Cell::redrawBit;
    }
  }
  void effect(java_lang_String*, jint, jint, jboolean) override {
    effects++;
    own->nextInt(1000);
  }
  void sound(jint, jint) override { sounds++; }
  void tickCamera() override { frame++; }
  jint cameraX() override { return (frame * 37) % 900; }
  jint cameraY() override { return (frame * 53) % 700; }
  jboolean cameraMoving() override { return frame % 3 == 0; }
  jboolean fadeMoving() override { return frame % 5 == 0; }
};

const char* livelyLevel =
    "levelTime=300\n"
    "amoebaSpeed=3\n"
    "map=\"s.....o.o..*...@.......\"\\\n"
    "    \"..oo..o*o....  ....>..\"\\\n"
    "    \"..*.....    .o..<.....\"\\\n"
    "    \"..o..+++....***.......\"\\\n"
    "    \"...   ..o.o..   @.....\"\\\n"
    "    \"......g......o....e...\"\n";

const char* wanderingInput = "7,12345,0r6d2R2l3d1u1r8w10d2r4D1l2w20r5u2w40";

std::vector<jlong> hashesOf(kavrel_CaveHooks* hooks, DrawingHooks* drawing, jint steps) {
  auto* run = jnew<kavrel_CaveRun>(cavetest::archive({{"t.lev", livelyLevel}}), "t.lev"_j, hooks);
  if (drawing != nullptr) {
    drawing->level = run->level;
    drawing->own = jnew<kavrel_Rnd>();
    drawing->own->seedFromClock(42);
  }
  run->begin(cavetest::str(wanderingInput));
  std::vector<jlong> hashes;
  for (jint i = 0; i < steps; i++) {
    run->level->tick(drawing != nullptr ? 0 : 1);
    hashes.push_back(run->gridHash() ^ jlong(run->info->get(I::score)) << 40);
  }
  return hashes;
}

}  // namespace

TEST(CaveDeterminism, SameSeedAndInputGiveTheSameCaveAtEveryStep) {
  std::vector<jlong> first = hashesOf(nullptr, nullptr, 600);
  std::vector<jlong> again = hashesOf(nullptr, nullptr, 600);
  DrawingHooks drawing;
  std::vector<jlong> drawn = hashesOf(&drawing, &drawing, 600);
  EXPECT_GT(drawing.effects, 0);
  EXPECT_GT(drawing.sounds, 0);
  for (size_t i = 0; i < first.size(); i++) {
    ASSERT_EQ(first[i], again[i]) << "step " << i;
    ASSERT_EQ(first[i], drawn[i]) << "step " << i << " with drawing hooks";
  }
  // The cave did change: amoeba grew, enemies moved, things fell.
  EXPECT_NE(first.front(), first.back());
}

TEST(CaveDeterminism, AnotherSeedGivesAnotherCave) {
  std::vector<jlong> first = hashesOf(nullptr, nullptr, 400);
  std::string input = wanderingInput;
  input[0] = '8';
  auto* run = jnew<kavrel_CaveRun>(cavetest::archive({{"t.lev", livelyLevel}}), "t.lev"_j);
  run->begin(cavetest::str(input));
  for (jint i = 0; i < 400; i++) run->level->tick(1);
  EXPECT_NE(run->gridHash() ^ jlong(run->info->get(I::score)) << 40, first.back());
}
