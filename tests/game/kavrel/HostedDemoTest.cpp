// A demo played with the host character and the cursor busy beside it
// replays exactly as the cave runs alone: whatever the host draws and
// whatever the cursor shows, the cave's cells match at every step.
#include <gtest/gtest.h>

#include <set>

#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Cursor.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rovan.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "tests/game/kavrel/CutSceneFixture.h"

namespace {

// The using declarations make the constructor and the four level calls public, so the test can
// drive the host ticks and the cave steps itself, in an order of its own choosing.
class test_HostedGame : public kavrel_Game {
  J_CLASS(test_HostedGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
  using kavrel_Game::hostAnimate;
  using kavrel_Game::hostTick;
  using kavrel_Game::stepLevel;
};

class test_HostedGameApp : public test_ShellApp {
  J_CLASS(test_HostedGameApp)

public:
  // The class name asked for is ignored: whatever the layout names, the answer is a
  // test_HostedGame. The owner must be the overlay that is to hold it, since the cast is
  // unchecked.
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_HostedGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_HostedGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_HostedGameApp, test_ShellApp, nullptr)

namespace {

constexpr const char* livelyCave =
    "graphicsFile=g.gfx\n"
    "levelTime=300\n"
    "amoebaSpeed=3\n"
    "map=\"s.....o.o..*...@.......\"\\\n"
    "    \"..oo..o*o....  ....>..\"\\\n"
    "    \"..*.....    .o..<.....\"\\\n"
    "    \"..o..+++....***.......\"\\\n"
    "    \"...   ..o.o..   @.....\"\\\n"
    "    \"......g......o....e...\"\n";

// Builds the whole shell around the game and returns the game object that the layout created. The
// order matters: the entries and the application object have to be in place before the component
// loads.
test_HostedGame* hostedGame() {
  std::string layout = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  // Only the first mention of the shell application's class is replaced, which is enough to have
  // createObject() of test_HostedGameApp asked for the game. If the layout had no such mention,
  // replace() would throw.
  layout.replace(layout.find(shellRoot), shellRoot.size(),
                 shell_test::ansi(test_HostedGameApp::classRecord.getName()) + "gui");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout + "%G=g\n";
  for (const auto& [name, text] : drawtest::sheets(2)) shell_test::entries[name] = text;
  shell_test::entries["l.lev"] = livelyCave;
  cutscene_test::hostSheet();
  auto* app = jnew<test_HostedGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  return static_cast<test_HostedGame*>(holder->primaryOverlay->target);
}

}  // namespace

TEST(HostedDemo, ReplaysAsTheCaveAloneAtEveryStep) {
  withThrowablesReported([] {
    const std::string input = "7,12345,0r6d2R2l3d1u1r8w10d2r4D1l2w20r5u2w400";
    test_HostedGame* game = hostedGame();
    // Without a loaded blink animation the host would have nothing to play, and the comparison
    // would say little.
    ASSERT_NE(game->rovan->animations->data[kavrel_Rovan::blink], nullptr);
    game->playerInfo->newGame();
    game->demoInput = cavetest::str(input);
    // The demo is read from its first character, as the run beside it does, so both must stand at
    // the start before the level begins.
    game->demoPos = game->demoRepeat = 0;
    game->beginLevel("l.lev"_j);
    auto* alone = jnew<kavrel_CaveRun>(game->resources, "l.lev"_j);
    alone->begin(cavetest::str(input));
    std::set<jint> hostPlayed;
    jint steps = 0;
    // The limit ends the loop should the cave never report an outcome.
    while (steps < 2000) {
      steps++;
      // The host's two root ticks of the step, with a reaction asked for
      // now and then; the mouse wanders over the cave.
      game->hostTick();
      game->hostTick();
      // Step 23 is odd and asks for the sword, step 46 is even and asks for the flag, and so on in
      // turn.
      if (steps % 23 == 0) game->hostAnimate(steps % 2 == 0 ? kavrel_Rovan::flag : kavrel_Rovan::sword);
      game->cursor->moveTo(steps * 7 % 500, steps * 3 % 300);
      game->stepLevel(false);
      hostPlayed.insert(game->rovan->current);
      jint outcome = alone->step(1);
      // Both caves have taken the same number of steps here. The assertion leaves the lambda at
      // the first difference, so the step it prints is the one where the two parted.
      ASSERT_EQ(kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord), alone->gridHash())
          << "step " << steps;
      ASSERT_EQ(game->playerInfo->get(kavrel_PlayerInfo::score), alone->info->get(kavrel_PlayerInfo::score));
      // The check for the end comes after the comparisons, so the last step is compared too.
      if (outcome != kavrel_CaveRun::running) break;
    }
    // A demo that ended almost at once would match without proving much.
    EXPECT_GT(steps, 50) << steps;
    // The host was busy: blinks, reactions and their transitions.
    EXPECT_GE(hostPlayed.size(), 4u);
    EXPECT_NE(game->cursor->code, kavrel_Cursor::noSprite);
  });
}
