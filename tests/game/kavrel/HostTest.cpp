// The host character: its idle life (blinks and fidgets), the reactions the
// game asks for with the pose-group transitions they pass through, and its
// own random generator.
#include <gtest/gtest.h>

#include <vector>

#include "game/kavrel/GameCaveHooks.h"
#include "game/kavrel/Rnd.h"
#include "tests/game/kavrel/CutSceneFixture.h"

using namespace cutscene_test;
using Rovan = kavrel_Rovan;

namespace {

void useHost(const std::string& without = "") {
  shell_test::entries.clear();
  shell_test::entries["params"] = layout("");
  hostSheet();
  if (without.empty()) return;
  std::string& anm = shell_test::entries["g/rovan.anm"];
  size_t at = anm.find("\n" + without + "=");
  anm.erase(at + 1, anm.find('\n', at + 1) - at);
}

// The animations the host plays, in order, over `ticks` root ticks
// (repeats of one animation count once).
std::vector<jint> played(CutScenePlay& p, int ticks) {
  std::vector<jint> seen{p.game->rovan->current};
  for (int i = 0; i < ticks; i++) {
    p.ticks(1);
    if (p.game->rovan->current != seen.back()) seen.push_back(p.game->rovan->current);
  }
  return seen;
}

}  // namespace

// Each game event asks for its animation; one of another pose group is
// framed by the transitions out of and back into the standing group.
TEST(Host, ReactsToTheGamesEvents) {
  using V = std::vector<jint>;
  struct Case {
    const char* event;
    void (*raise)(test_CutSceneGame*);
    V expected;
  };
  const std::vector<Case> cases = {
      {"a completed level", [](test_CutSceneGame* g) { g->caveHooks->hostReact(Rovan::bow); },
       V{Rovan::idle, Rovan::swordOff, Rovan::bow, Rovan::swordOn, Rovan::idle}},
      {"an enemy destroyed", [](test_CutSceneGame* g) { g->caveHooks->hostReact(Rovan::sword); },
       V{Rovan::idle, Rovan::sword, Rovan::idle}},
      {"a cave turn", [](test_CutSceneGame* g) { g->caveHooks->hostReact(Rovan::scratch); },
       V{Rovan::idle, Rovan::scratch, Rovan::idle}},
      {"the escape hint", [](test_CutSceneGame* g) { g->caveHooks->hostReact(Rovan::hat); },
       V{Rovan::idle, Rovan::swordOff, Rovan::hatOff, Rovan::hat, Rovan::hatOn, Rovan::swordOn, Rovan::idle}},
      {"a lost game", [](test_CutSceneGame* g) { g->showResult(false); },
       V{Rovan::idle, Rovan::swordOff, Rovan::flag, Rovan::swordOn, Rovan::idle}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.event);
    withThrowablesReported([&] {
      useHost();
      CutScenePlay p;
      p.ticks(12);  // the first idle has ended
      k.raise(p.game);
      EXPECT_EQ(played(p, 80), k.expected);
    });
  }
  // A won game: the victory pose, a bow or a clap.
  withThrowablesReported([] {
    useHost();
    CutScenePlay p;
    p.ticks(12);
    p.game->showResult(true);
    std::vector<jint> seen = played(p, 80);
    ASSERT_GE(seen.size(), 3u);
    jint reaction = seen[1] == Rovan::swordOff ? seen[2] : seen[1];
    EXPECT_TRUE(reaction == Rovan::victory || reaction == Rovan::bow || reaction == Rovan::clap) << reaction;
    EXPECT_EQ(seen.back(), Rovan::idle);
  });
}

// While idle a blink comes every 2 to 4 seconds (plus the blink and idle
// animations themselves, 200 ms each here, less the tick the idle ends on,
// which counts already) and a fidget every 5 to 10
// seconds; blinks come more often than fidgets, so fidgets happen at all
// only because a blink leaves the fidget's timer running.
TEST(Host, BlinksAndFidgetsWhileIdle) {
  withThrowablesReported([] {
    useHost();
    CutScenePlay p;
    std::vector<int> blinks, fidgets;
    jint last = p.game->rovan->current;
    for (int t = 1; t <= 3000; t++) {
      p.ticks(1);
      jint now = p.game->rovan->current;
      if (now != last && now == Rovan::blink) blinks.push_back(t * 20);
      if (now != last && now >= Rovan::wait1 && now < Rovan::dead) fidgets.push_back(t * 20);
      last = now;
    }
    ASSERT_GE(blinks.size(), 8u);
    ASSERT_GE(fidgets.size(), 3u);
    // Gaps between blinks not broken by a fidget.
    for (size_t i = 1; i < blinks.size(); i++) {
      bool fidgetBetween = false;
      for (int f : fidgets) fidgetBetween |= f > blinks[i - 1] && f < blinks[i];
      if (fidgetBetween) continue;
      jint gap = blinks[i] - blinks[i - 1];
      EXPECT_GE(gap, 2000 + 400 - 20) << i;
      EXPECT_LE(gap, 4000 + 400) << i;
    }
    for (size_t i = 1; i < fidgets.size(); i++) {
      EXPECT_GE(fidgets[i] - fidgets[i - 1], 5000) << i;
      EXPECT_LE(fidgets[i] - fidgets[i - 1], 10000 + 4 * 400 + 400) << i;
    }
  });
}

// The host's draws never touch the game's generator.
TEST(Host, DrawsFromAGeneratorOfItsOwn) {
  withThrowablesReported([] {
    useHost();
    CutScenePlay p;
    ASSERT_NE(p.game->rovan->rnd, p.game->rnd);
    jlong gameSeed = p.game->rnd->seed, hostSeed = p.game->rovan->rnd->seed;
    for (int i = 0; i < 1500; i++) p.game->hostTick();
    EXPECT_EQ(p.game->rnd->seed, gameSeed);
    EXPECT_NE(p.game->rovan->rnd->seed, hostSeed);
  });
}

// A frame of duration 0 ends the animation (the clap's third frame lies
// behind one and never shows); an animation without a picture ends at once.
TEST(Host, AnAnimationEndsAtAFrameOfDurationZero) {
  withThrowablesReported([] {
    useHost("scratch");
    CutScenePlay p;
    Rovan* host = p.game->rovan;
    EXPECT_EQ(host->animations->data[Rovan::scratch], nullptr);
    p.ticks(12);
    host->request(Rovan::clap);
    int clapTicks = 0;
    for (int i = 0; i < 100; i++) {
      p.ticks(1);
      if (host->current != Rovan::clap) continue;
      clapTicks++;
      EXPECT_LE(host->frame, 1);
    }
    EXPECT_GT(clapTicks, 0);
    EXPECT_EQ(host->current, Rovan::idle);
    host->request(Rovan::scratch);
    EXPECT_EQ(played(p, 5), (std::vector<jint>{Rovan::idle, Rovan::scratch, Rovan::idle}));
  });
}
