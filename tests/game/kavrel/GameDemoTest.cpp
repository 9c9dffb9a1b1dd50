// Demo playback: the input string's seed, fast-forward, tips and commands.
#include <gtest/gtest.h>

#include "game/kavrel/Rnd.h"
#include "gui/Gadget.h"
#include "tests/game/kavrel/GameShellFixture.h"

using namespace shell_test;

namespace {

// Rewinds every playback counter along with the string, so one game can play several strings in a
// test and each count of steps and ends starts from 0.
void play(test_FakeGame* g, const char* input) {
  g->demoInput = jStringFromAnsi(input, jint(strlen(input)));
  g->demoPos = 0;
  g->demoRepeat = 0;
  g->demoEnds = 0;
  g->steps = 0;
}

struct Demo {
  PlayField p;
  // The comma expression fills the shared entries before the play field is built, since its layout
  // comes from "params"; only the final true reaches the constructor.
  Demo() : p((entries.clear(), entries["params"] = fullLayout(), true)) {}
};

}  // namespace

TEST(GameDemoTest, CommandsRepeatAndTipsTakeNoStep) {
  withThrowablesReported([] {
    Demo d;
    test_FakeGame* g = d.p.game;
    play(g, "l3r0uw2D?5xq");
    std::vector<jint> words;
    for (int i = 0; i < 11; i++) words.push_back(g->nextDemoInput());
    // "l3" gives three 1s, "r0" still one 2, "u" 4, "w2" two 0s, "D" 24 and "x" 32. "?5" gives no
    // word and sets the tip's state to 5. The last two 0s are the ends.
    EXPECT_EQ(words, (std::vector<jint>{1, 1, 1, 2, 4, 0, 0, 24, 32, 0, 0}));
    EXPECT_EQ(g->demoEnds, 2);  // 'q', then the end of the string
    EXPECT_EQ(g->demoInput, nullptr);
    EXPECT_EQ(d.p.hud(120)->state, 5);
    EXPECT_TRUE(d.p.hud(120)->visible);
  });
}

TEST(GameDemoTest, ACharacterOutsideTheTableEndsTheDemo) {
  withThrowablesReported([] {
    Demo d;
    test_FakeGame* g = d.p.game;
    play(g, "l x");
    EXPECT_EQ(g->nextDemoInput(), 1);
    EXPECT_EQ(g->demoEnds, 0);
    EXPECT_EQ(g->nextDemoInput(), 0);
    EXPECT_EQ(g->demoEnds, 1);
  });
}

TEST(GameDemoTest, TheSeedIsTakenAsItStands) {
  withThrowablesReported([] {
    Demo d;
    test_FakeGame* g = d.p.game;
    play(g, "3,70000,0l");
    g->demoSeed();
    EXPECT_EQ(g->rnd->seed, (jlong(3) << 32) | 70000);
    // 65539 is 65536 + 3, and only the 3 remains in the upper half. The -1 fills the lower 32 bits
    // with ones and must not spread its sign into the upper half.
    play(g, "65539,-1,0l");
    g->demoSeed();
    EXPECT_EQ(g->rnd->seed, (jlong(3) << 32) | jlong(0xFFFFFFFFu));
    // The same seed draws the same numbers.
    std::vector<jint> first, second;
    for (auto* draws : {&first, &second}) {
      play(g, "7,11,0w");
      g->demoSeed();
      for (int i = 0; i < 5; i++) draws->push_back(g->rnd->nextInt(1000));
    }
    EXPECT_EQ(first, second);
  });
}

TEST(GameDemoTest, AFastForwardStepsTheLevelBeforeTheFirstFrame) {
  struct Case {
    const char* input;
    jint steps;
    jint firstWord;  // of the first drawn step
  };
  // A 4 runs 100 steps, so the next word comes from the middle of the 200 waits. A -1 runs the
  // demo out: ten steps for "l10" and an eleventh that meets the end.
  for (Case c : {Case{"1,2,4w200r", 100, 0}, Case{"1,2,0l3", 0, 1}, Case{"1,2,-1l10", 11, -1}}) {
    SCOPED_TRACE(c.input);
    withThrowablesReported([&] {
      Demo d;
      test_FakeGame* g = d.p.game;
      play(g, c.input);
      g->demoSeed();
      g->demoFastForward();
      EXPECT_EQ(g->steps, c.steps);
      if (c.firstWord >= 0) EXPECT_EQ(g->nextDemoInput(), c.firstWord);
      else EXPECT_EQ(g->demoInput, nullptr);
    });
  }
}

TEST(GameDemoTest, ACommandReadAtTheStartRunsInFull) {
  withThrowablesReported([] {
    Demo d;
    test_FakeGame* g = d.p.game;
    // Nothing is skipped here, yet the start has already read the "l". Its count of 2 must survive
    // into the first frames, or a step to the left would be lost.
    play(g, "0,0,0l2r");
    g->demoSeed();
    g->demoFastForward();
    std::vector<jint> words;
    for (int i = 0; i < 3; i++) words.push_back(g->nextDemoInput());
    EXPECT_EQ(words, (std::vector<jint>{1, 1, 2}));
  });
}
