// The game shell over a layout built in the test: its states driven by
// dialog results, hot keys and the level's end, the input word, the
// confirm question, the start choice and the HUD.
#include <gtest/gtest.h>

#include "game/kavrel/Level.h"
#include "game/kavrel/PlayerInfo.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GC.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "tests/game/kavrel/GameShellFixture.h"

using namespace shell_test;

namespace {

using Game = kavrel_Game;

// Extra lines go after the whole layout, so they can add keys of their own. Call this before
// constructing a PlayField, which reads the entries as it loads.
void useLayout(const std::vector<int>& skip = {}, const std::string& extra = "") {
  entries.clear();
  entries["params"] = fullLayout(skip) + extra;
}

// From the start dialog to the main menu.
void toMainMenu(PlayField& p) {
  // A failed ASSERT in a helper returns from the helper only; the calling test goes on, and its
  // own checks then fail as well.
  ASSERT_EQ(p.game->dialogId, 197);
  p.game->action(197, 0);
  ASSERT_EQ(p.game->dialogId, Game::mainMenu);
}

// A new game in mode (1 normal, 2 expert, 3 the date mode, confirmed).
void newGame(PlayField& p, jint mode) {
  toMainMenu(p);
  p.game->mode = mode;
  p.game->action(Game::mainMenu, 1);
  ASSERT_EQ(p.game->dialogId, Game::newGameDialog);
  p.game->action(Game::newGameDialog, 1);
  if (mode == 3) {
    ASSERT_EQ(p.game->dialogId, Game::confirmDialog);
    EXPECT_EQ(p.game->confirmReason, Game::dateMode);
    p.game->action(Game::confirmDialog, 1);
  }
}

// Playing the first level of the episode of mode (the intro passes at once),
// no dialog open.
void startPlaying(PlayField& p, jint mode = 3) {
  // With cartoonOut set, an intro counts as gone as soon as the shell asks, so modes 1 and 2 need
  // just two ticks, one step, to reach the level. Mode 3 has no intro and plays at once, which is
  // why it is the default and needs no ticks.
  p.game->cartoonOut = true;
  newGame(p, mode);
  if (mode != 3) p.ticks(2);
  ASSERT_EQ(p.game->state, Game::playing);
  ASSERT_EQ(p.game->dialogId, 0);
}

// The input word has three fields with the same key bits: held is what is down, latched is what
// was pressed since it was last taken, and now is the current choice. The tests build the expected
// words with this.
jint bits(jint held, jint latched, jint now) {
  return (held << Game::heldShift) | (latched << Game::latchedShift) | (now << Game::nowShift);
}

}  // namespace

// While runState is startDialogShown, closing another dialog with showDialog(0, 0) brings the
// start dialog back. Only its result 0 ends that phase and lets the main menu open.
TEST(GameShellTest, TheStartDialogComesBackUntilItReportsItsEnd) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    EXPECT_EQ(p.game->dialogId, 197);
    EXPECT_EQ(p.game->runState, sp_Game::startDialogShown);
    EXPECT_EQ(p.game->state, Game::menu);
    p.game->action(197, 1);  // a positive value keeps it
    EXPECT_EQ(p.game->dialogId, 197);
    p.game->showDialog(Game::helpDialog, 1);
    EXPECT_EQ(p.game->dialogId, Game::helpDialog);
    p.game->showDialog(0, 0);
    EXPECT_EQ(p.game->dialogId, 197);
    p.game->action(197, 0);
    EXPECT_EQ(p.game->runState, sp_Game::idle);
    EXPECT_EQ(p.game->dialogId, Game::mainMenu);
    EXPECT_TRUE(p.game->menuMode);
  });
}

TEST(GameShellTest, TheIntroPlaysBeforeANewNormalOrExpertGameOnly) {
  struct Case {
    jint mode;  // 0: continue a profile
    jint choice;
    bool intro;
  };
  // The last two digits of the choice are the episode and the hundreds tell a new game from a
  // continued one: 102 is a new game in episode 2, while 201 continues a profile in episode 1.
  for (Case c : {Case{1, 101, true}, Case{2, 102, true}, Case{3, 103, false}, Case{0, 201, false}}) {
    SCOPED_TRACE(c.mode);
    withThrowablesReported([&] {
      useLayout();
      PlayField p;
      if (c.mode == 0) {
        toMainMenu(p);
        p.game->action(Game::mainMenu, 200);
        ASSERT_EQ(p.game->dialogId, Game::usersDialog);
        p.game->action(Game::usersDialog, 1);  // the profile has no lives left: pick a level
        ASSERT_EQ(p.game->dialogId, Game::levelSelect);
        p.game->action(Game::levelSelect, 1);
      } else {
        newGame(p, c.mode);
      }
      EXPECT_EQ(p.game->startChoice, c.choice);
      EXPECT_EQ(p.game->dialogId, 0);
      EXPECT_EQ(p.game->cartoonsBegun, c.intro ? 1 : 0);
      if (c.intro) {
        EXPECT_EQ(p.game->state, Game::cutScene);
        // cartoonOut is still false here, so the picture stays up while the level begins behind it
        // and both state bits are set. Setting it afterwards lets the next step drop cutScene and
        // leave playing alone.
        p.ticks(2);  // behind the standing picture the episode starts
        EXPECT_EQ(p.game->state, Game::cutScene | Game::playing);
        p.game->cartoonOut = true;
        p.ticks(2);
      }
      EXPECT_EQ(p.game->state, Game::playing);
      EXPECT_EQ(p.game->episode, c.choice % 100);  // each mode has its own episode
      EXPECT_TRUE(called("level e" + std::to_string(c.choice % 100) + "l0.lev"));
    });
  }
}

// The act key moves a cut-scene on once per press: a tap that is over
// before the next step still counts, a held key does not repeat, and the
// other keys do nothing.
TEST(GameShellTest, TheActKeyMovesACutSceneOnOncePerPress) {
  struct Case {
    const char* what;
    jint code;
    bool releasedBeforeTheStep;
    jint skips;
  };
  for (Case c : {Case{"act tapped", 105, true, 1}, Case{"act held", 105, false, 1}, Case{"right tapped", 102, true, 0}}) {
    SCOPED_TRACE(c.what);
    withThrowablesReported([&] {
      useLayout();
      PlayField p;
      newGame(p, 1);
      ASSERT_EQ(p.game->state, Game::cutScene);
      p.game->action(c.code, 1);
      if (c.releasedBeforeTheStep) p.game->action(c.code, 0);
      p.ticks(2);
      EXPECT_EQ(p.game->cartoonSkips, c.skips);
      // Six more ticks are three more steps. The count must not move in them, even with the key
      // still held, because the latched bit was used up by the first step.
      p.ticks(6);
      EXPECT_EQ(p.game->cartoonSkips, c.skips);
      EXPECT_EQ(p.game->inputBits & (Game::act << Game::latchedShift), 0);
    });
  }
}

TEST(GameShellTest, TheLevelStepsEverySecondTickAndNotBehindADialog) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    // Starting a game may already have run steps, so the counts below are taken relative to this
    // one.
    jint before = p.game->steps;
    p.ticks(6);
    // A level step takes two ticks of 20 ms, so six ticks make three steps. Behind the help dialog
    // the same six ticks make none.
    EXPECT_EQ(p.game->steps, before + 3);
    p.game->action(111, 1);  // help
    ASSERT_EQ(p.game->dialogId, Game::helpDialog);
    p.ticks(6);
    EXPECT_EQ(p.game->steps, before + 3);
    EXPECT_TRUE(p.game->frozen);
    p.game->action(Game::helpDialog, 1);  // closing runs a step at once
    EXPECT_EQ(p.game->dialogId, 0);
    EXPECT_EQ(p.game->steps, before + 4);
    EXPECT_FALSE(p.game->frozen);
  });
}

TEST(GameShellTest, AWonLevelLeadsToTheNextAndTheLastToTheResult) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    // With two levels that each end on their first step, the episode runs e3l0.lev, then e3l1.lev,
    // and then mapNextLevelFile returns null. That null leads to the result dialog.
    p.game->levelCount = 2;
    p.game->endAfterSteps = 1;
    p.game->endResult = 0;
    p.ticks(2);
    EXPECT_EQ(p.game->state, Game::levelWon);
    p.ticks(2);  // the fade is done: the next level
    EXPECT_EQ(p.game->state, Game::playing);
    EXPECT_TRUE(called("level e3l1.lev"));
    // Two ticks run the step that wins the second level, and two more pass the fade and find that
    // no level follows.
    p.ticks(4);  // won again, and no level is left
    EXPECT_EQ(p.game->state, Game::finished);
    EXPECT_EQ(p.game->dialogId, Game::resultDialog);
    EXPECT_TRUE(p.dialogChild(Game::resultDialog, 10)->visible);
    // Child 3 is in state 2 when the game did not go into the high scores and in state 1 when it
    // did, as the test of the lost game shows.
    EXPECT_EQ(p.dialogChild(Game::resultDialog, 3)->state, 2);
    // No level counted as completed: no save, no high score.
    EXPECT_FALSE(called("save 0"));
    EXPECT_FALSE(called("high score"));
  });
}

TEST(GameShellTest, AGameOverShowsTheEmptyLevelAndTheLostResult) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    // The count of completed levels decides whether the result is submitted to the high scores.
    // With it left at zero, the scores dialog would not follow the result.
    p.game->playerInfo->set(kavrel_PlayerInfo::levels, 2);
    p.game->land = false;
    p.game->endAfterSteps = 1;
    p.game->endResult = -1;
    p.ticks(2);
    // The empty level is loaded through beginLevel like any other, so it shows up in the same log.
    EXPECT_TRUE(called("level %G/levels/empty.lev"));
    EXPECT_EQ(p.game->state, Game::finished);
    EXPECT_EQ(p.game->dialogId, Game::resultDialog);
    EXPECT_FALSE(p.dialogChild(Game::resultDialog, 10)->visible);
    // A completed level enters the table: the result offers the scores.
    EXPECT_TRUE(called("high score"));
    EXPECT_EQ(p.dialogChild(Game::resultDialog, 3)->state, 1);
    p.game->action(Game::resultDialog, 1);
    EXPECT_EQ(p.game->dialogId, Game::scoresDialog);
    p.game->action(Game::scoresDialog, 1);  // the next step starts over
    EXPECT_EQ(p.game->state, Game::menu);
    EXPECT_NE(p.game->dialogId, 0);
  });
}

TEST(GameShellTest, AFinishedLandEpisodeSavesAndPlaysTheClosingScene) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    p.game->playerInfo->set(kavrel_PlayerInfo::levels, 1);
    p.game->land = true;
    // startPlaying left cartoonOut true. It is cleared so that the closing scene stands still and
    // the states on the way to the result can be checked one step at a time.
    p.game->cartoonOut = false;
    p.game->endAfterSteps = 1;
    // The map's result picks the ending: here 1 on a land episode finishes it, while the other
    // tests use 0 for a won level, -1 for a lost game and 2 for an ended demo.
    p.game->endResult = 1;
    p.ticks(2);
    EXPECT_EQ(p.game->state, Game::landFinished | Game::cutScene);
    EXPECT_EQ(p.game->cartoonsBegun, 1);
    // Behind the standing picture the empty level replaces the cave.
    p.ticks(2);
    EXPECT_EQ(p.game->state, Game::finished | Game::cutScene);
    EXPECT_TRUE(called("level %G/levels/empty.lev"));
    p.game->cartoonOut = true;
    p.ticks(2);
    EXPECT_EQ(p.game->state, Game::finished);
    EXPECT_EQ(p.game->dialogId, Game::resultDialog);
    EXPECT_TRUE(called("save 0"));
  });
}

TEST(GameShellTest, AnEndedDemoWithoutAStartDialogGoesToTheMenu) {
  for (bool withStart : {true, false}) {
    SCOPED_TRACE(withStart);
    withThrowablesReported([&] {
      useLayout(withStart ? std::vector<int>{} : std::vector<int>{197});
      // The play field is opened late because the demo flag must be set first: the shell starts
      // the demo while it opens, and a flag set afterwards would come too late.
      PlayField p(false);
      p.game->demo = true;
      p.open();
      ASSERT_EQ(p.game->state, Game::playing);  // the demo plays
      p.game->endAfterSteps = 1;
      p.game->endResult = 2;
      p.ticks(2);
      if (withStart) {
        EXPECT_EQ(p.game->dialogId, 197);
        EXPECT_EQ(p.game->state, Game::finished);
      } else {
        EXPECT_EQ(p.game->dialogId, Game::mainMenu);
        EXPECT_EQ(p.game->state, Game::menu);
        // Ten more ticks give five further steps, in which the demo must not move on to its second
        // level behind the menu.
        p.ticks(10);
        EXPECT_FALSE(called("level e0l1.lev"));
      }
    });
  }
}

TEST(GameShellTest, DirectionKeysMakeTheInputWord) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    // A tap shorter than a step stays latched.
    g->action(101, 1);
    // A press sets its bit in all three fields. The release clears held and now but leaves
    // latched, so a tap that begins and ends between two steps still reaches the next one.
    EXPECT_EQ(g->inputBits, bits(Game::left, Game::left, Game::left));
    g->action(101, 0);
    EXPECT_EQ(g->inputBits, bits(0, Game::left, 0));
    // A second direction while the first is held replaces it in now and
    // latched; both are held.
    g->inputBits = 0;
    // The two presses run without a step between them. The newer direction wins in now and
    // latched, yet left stays in held because its key is still down.
    g->action(101, 1);
    g->action(102, 1);
    EXPECT_EQ(g->inputBits, bits(Game::left | Game::right, Game::right, Game::right));
    // A key already held sends no second press.
    g->inputBits &= bits(0xFF, 0, 0);
    g->action(102, 1);
    EXPECT_EQ(g->inputBits, bits(Game::left | Game::right, 0, 0));
    // Act and give up leave the directions alone.
    g->inputBits = 0;
    g->action(104, 1);
    g->action(105, 1);
    g->action(106, 1);
    // Unlike a second direction, act and give up add their bits next to down in every field.
    // Letting go of act then takes its bit out of held and now only.
    jint all = Game::down | Game::act | Game::giveUp;
    EXPECT_EQ(g->inputBits, bits(all, all, all));
    g->action(105, 0);
    EXPECT_EQ(g->inputBits, bits(all & ~Game::act, all, all & ~Game::act));
  });
}

TEST(GameShellTest, HotKeysChooseToolsAndOpenDialogs) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    g->playerInfo->set(kavrel_PlayerInfo::bombs, 2);
    g->action(126, 1);
    EXPECT_EQ(g->playerInfo->tool(), kavrel_PlayerInfo::bombTool);
    g->action(132, 0);  // releases select too
    EXPECT_EQ(g->playerInfo->tool(), kavrel_PlayerInfo::hand);
    g->action(131, 1);
    EXPECT_EQ(g->playerInfo->tool(), kavrel_PlayerInfo::noTool);
    g->action(110, 1);
    EXPECT_EQ(g->dialogId, Game::gameMenu);
    // The game menu is still open, so this key is ignored and the menu stays. Result 1 from the
    // menu then closes it, which lets key 107 open the skip question.
    g->action(112, 1);  // only when no dialog is open
    EXPECT_EQ(g->dialogId, Game::gameMenu);
    g->action(Game::gameMenu, 1);
    EXPECT_EQ(g->dialogId, 0);
    g->action(107, 1);
    EXPECT_EQ(g->dialogId, Game::confirmDialog);
    EXPECT_EQ(g->confirmReason, Game::skip);
  });
}

TEST(GameShellTest, TheConfirmDialogShowsItsReason) {
  for (jint reason = 0; reason <= 8; reason++) {
    SCOPED_TRACE(reason);
    withThrowablesReported([&] {
      useLayout();
      PlayField p;
      p.game->askConfirm(reason);
      EXPECT_EQ(p.game->dialogId, Game::confirmDialog);
      EXPECT_EQ(p.game->confirmReason, reason);
      // The reason number is used directly as the state of children 3 and 4, so the numbering of
      // the reasons must match the order of the states in the layout. Reason 8 is the only one
      // that offers child 5 instead of children 1 and 2.
      for (jint c : {3, 4}) EXPECT_EQ(p.dialogChild(Game::confirmDialog, c)->state, reason);
      EXPECT_EQ(p.dialogChild(Game::confirmDialog, 1)->visible, reason != 8);
      EXPECT_EQ(p.dialogChild(Game::confirmDialog, 2)->visible, reason != 8);
      EXPECT_EQ(p.dialogChild(Game::confirmDialog, 5)->visible, reason == 8);
    });
  }
}

TEST(GameShellTest, ConfirmedAnswersActByReason) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    // Restart the level: the give-up bit goes to the player.
    g->askConfirm(Game::restartThisLevel);
    // Result 1 is yes and 2 is no. Restarting does not reload the level here; it latches the
    // give-up key, and the level's next step acts on it.
    g->action(Game::confirmDialog, 1);
    EXPECT_EQ(g->dialogId, 0);
    EXPECT_NE(g->inputBits & (Game::giveUp << Game::latchedShift), 0);
    // A skip needs one left.
    g->playerInfo->set(kavrel_PlayerInfo::skips, 0);
    g->askConfirm(Game::skip);
    // With no skip left, a yes closes the dialog and does nothing more. With one left, the level
    // is skipped and the stock goes from 1 to 0.
    g->action(Game::confirmDialog, 1);
    EXPECT_EQ(p.game->skipsDone, 0);
    EXPECT_EQ(g->dialogId, 0);
    g->playerInfo->set(kavrel_PlayerInfo::skips, 1);
    g->askConfirm(Game::skip);
    g->action(Game::confirmDialog, 1);
    EXPECT_EQ(p.game->skipsDone, 1);
    EXPECT_EQ(g->playerInfo->get(kavrel_PlayerInfo::skips), 0);
    // Quit: no ends nothing, yes ends the program with 0.
    g->askConfirm(Game::quit);
    g->action(Game::confirmDialog, 2);
    // The fake's exitCode starts at -1, so this value shows that exitProgram has not been called.
    EXPECT_EQ(p.game->exitCode, -1);
    EXPECT_EQ(g->dialogId, 0);
    g->askConfirm(Game::quit);
    g->action(Game::confirmDialog, 1);
    EXPECT_EQ(p.game->exitCode, 0);
    // Leaving the game goes back to the menu.
    g->askConfirm(Game::leave);
    g->action(Game::confirmDialog, 1);
    EXPECT_EQ(g->state, Game::menu);
    EXPECT_TRUE(g->menuMode);
  });
}

TEST(GameShellTest, ACloseRequestAsksOrLetsTheWindowClose) {
  struct Case {
    std::vector<int> missing;
    bool taken;
  };
  // The close request is taken only when both the confirm dialog (149) and the game menu (142) are
  // in the layout. Otherwise the shell returns false and the window may close without a question.
  for (const Case& c : {Case{{}, true}, Case{{149}, false}, Case{{142}, false}}) {
    SCOPED_TRACE(c.missing.empty() ? 0 : c.missing[0]);
    withThrowablesReported([&] {
      useLayout(c.missing);
      PlayField p;
      // Mode 1 is used because mode 3 goes through the confirm dialog, which one of these layouts
      // leaves out.
      startPlaying(p, 1);
      EXPECT_EQ(p.game->handleWindowEvent(201), c.taken);
      if (c.taken) {
        EXPECT_EQ(p.game->dialogId, Game::confirmDialog);
        EXPECT_EQ(p.game->confirmReason, Game::quit);
      }
    });
  }
}

TEST(GameShellTest, DeactivatingTheWindowPausesAndOpensTheMenu) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    // Event 206 is the loss of activation and 205 its return. The return lifts the pause, while
    // 203 sets it again even though the window counts as active; 202 is not an event the shell
    // takes.
    EXPECT_TRUE(p.game->handleWindowEvent(206));
    EXPECT_TRUE(p.game->paused);
    EXPECT_EQ(p.game->dialogId, Game::gameMenu);
    EXPECT_TRUE(p.game->handleWindowEvent(205));
    EXPECT_FALSE(p.game->paused);
    p.game->handleWindowEvent(203);  // iconified: paused though active
    EXPECT_TRUE(p.game->paused);
    EXPECT_FALSE(p.game->handleWindowEvent(202));
  });
}

TEST(GameShellTest, TheHudFreezesBehindADialog) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    g->playerInfo->set(kavrel_PlayerInfo::bombs, 1);
    g->playerInfo->set(kavrel_PlayerInfo::hammers, 0);
    g->playerInfo->set(kavrel_PlayerInfo::lives, 2);
    g->playerInfo->set(kavrel_PlayerInfo::skips, 0);
    g->action(110, 1);
    // State 1 is the frozen look and the key gadgets are switched off with it. Closing the menu
    // must undo both, but not blindly: with no skips and no hammers set above, some gadgets stay
    // disabled.
    for (jint id : {121, 123, 124, 125}) EXPECT_EQ(p.hud(id)->state, 1) << id;
    for (jint id : {106, 110, 111, 126, 131, 132}) EXPECT_FALSE(p.hud(id)->enabled) << id;
    EXPECT_FALSE(p.hud(152)->visible);
    g->action(Game::gameMenu, 1);
    for (jint id : {121, 123, 124, 125}) EXPECT_EQ(p.hud(id)->state, 0) << id;
    for (jint id : {106, 110, 111, 126, 131, 132}) EXPECT_TRUE(p.hud(id)->enabled) << id;
    for (jint id : {107, 127, 128}) EXPECT_FALSE(p.hud(id)->enabled) << id;
    // Without a time limit the time gadget stays in its other state.
    g->playerInfo->noTimeLimit = true;
    g->setHudFrozen(false);
    EXPECT_EQ(p.hud(123)->state, 1);
  });
}

TEST(GameShellTest, ThePulseAndTheTimeFlashRunWithTheSteps) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    // A pulse shows states counted from pulseBase: 10 at phase 1 and 11 at phase 3. pulseCount
    // falls to zero after its three steps, which are the six ticks below.
    g->pulseBase = 10;
    g->pulseCount = 3;
    g->pulsePhase = 0;
    g->startTimeFlash();
    p.ticks(2);
    EXPECT_EQ(p.hud(152)->state, 10);  // phase 1
    p.ticks(4);
    EXPECT_EQ(p.hud(152)->state, 11);  // phase 3, and the pulse is over
    EXPECT_EQ(g->pulseCount, 0);
    // After three steps the counter is one more than the steps run, so a running flash is told
    // from none by a value other than zero. Starting it again while it runs must leave the counter
    // alone.
    EXPECT_EQ(g->timeFlash, 4);
    g->startTimeFlash();  // running: not restarted
    EXPECT_EQ(g->timeFlash, 4);
    g->resetHud();
    EXPECT_EQ(g->timeFlash, 0);
    EXPECT_FALSE(p.hud(120)->visible);
  });
}

TEST(GameShellTest, TheTimeFlashRisesAndFalls) {
  struct Case {
    jint flash, alpha;
  };
  // The alpha rises by 256 / 12 per step, rounded down: 1 gives 21, 6 gives 128 and 12 gives 256.
  // From 13 on it mirrors, with 25 - flash in place of flash, so 24 gives 21 again. At 25 it is
  // back to 0, and 26 repeats the value of 1, a period of 25.
  for (Case c : {Case{0, 0}, Case{1, 21}, Case{6, 128}, Case{12, 256}, Case{13, 256}, Case{24, 21}, Case{25, 0},
                 Case{26, 21}})
    EXPECT_EQ(Game::timeFlashAlpha(c.flash), c.alpha) << c.flash;
}

TEST(GameShellTest, MissingOptionalResourcesAreNotUsed) {
  withThrowablesReported([] {
    // The layout names these resources, but entries has nothing under the names, so the load gets
    // null for each.
    useLayout({}, "kavrel.menu.music=nosuch.wav\nkavrel.confirm.sfx=nosuch.wav\nkavrel.gui.fx.time.flash=nosuch.png\n");
    PlayField p;
    EXPECT_EQ(p.game->menuMusic, nullptr);
    EXPECT_EQ(p.game->confirmSound, nullptr);
    EXPECT_EQ(p.game->timeFlashImage, nullptr);
    ASSERT_NE(p.game->timeFlashOverlay, nullptr);
    startPlaying(p);
    p.game->startTimeFlash();
    // Twelve ticks are six steps, so the flash is still running when paint is called and the
    // branch without an image is really taken.
    p.ticks(12);
    auto* gc = jnew<gui_GC>(400, 300);
    // servedId tells the shell which overlay the call is for. The same object serves the play
    // field and gadget 151, so a test that calls paint or mouseEvent directly has to set it first.
    p.game->servedId = 151;
    p.game->paint(gc, 0, 0, 400, 300);
    p.game->askConfirm(Game::quit);  // plays the confirm sound: none
    p.game->playMenuSound(true);
  });
}

TEST(GameShellTest, AUnitStepIsOneCellAlongOneAxis) {
  struct Case {
    jint dx, dy;
    bool unit;
  };
  // The diagonals are in the table because -1 and 1 add up to 0, and the two-cell moves because
  // they too lie along one axis.
  for (Case c : {Case{1, 0, true}, Case{-1, 0, true}, Case{0, 1, true}, Case{0, -1, true}, Case{0, 0, false},
                 Case{1, 1, false}, Case{-1, 1, false}, Case{2, 0, false}, Case{0, -2, false}})
    EXPECT_EQ(Game::isUnitStep(c.dx, c.dy), c.unit) << c.dx << "," << c.dy;
}

TEST(GameShellTest, DateCodesAreReadUntilTheWordRunsOut) {
  struct Case {
    jlong word;
    jint today;
    bool found;
  };
  // A code is twelve bits, the month above an eight-bit day: 0xC19 is month 12 and day 25, and
  // 0x101 is month 1 and day 1.
  jlong christmas = 0xC19, newYear = 0x101;
  // The codes are packed from the low end, so christmas | (newYear << 12) is 0x101C19 and the
  // search takes 0xC19 first, then 0x101. The conversion through jint fills the upper half of the
  // jlong with ones, and for -1 every bit is set. The search still has to end there, which a loop
  // that waits for zero under a sign-keeping shift would not do.
  for (Case c : {Case{0, 0x101, false}, Case{newYear, 0x101, true}, Case{christmas | (newYear << 12), 0x101, true},
                 Case{christmas | (newYear << 12), 0x30C, false},
                 // A negative registry value ends like any other.
                 Case{jlong(jint(0x80000000u | 0xC19)), 0x30C, false},
                 Case{jlong(jint(0x80000000u | 0xC19)), 0xC19, true}, Case{-1, 0x30C, false}})
    EXPECT_EQ(Game::isCodeAmong(c.word, c.today), c.found) << std::hex << c.word;
}

TEST(GameShellTest, TheGamePartOfASaveRoundTripsAndOnlyVersionSevenReads) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    g->playerInfo->name = "Ida"_j;
    g->playerInfo->set(kavrel_PlayerInfo::score, 4321);
    g->playerInfo->set(kavrel_PlayerInfo::lives, 3);
    auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
    g->saveKind = 1;  // a level-start save keeps one life back and no level
    g->writeSave(jnew<java_io_DataOutputStream>(bytes));
    jbyteArray* data = bytes->toByteArray();
    ASSERT_GT(data->length, 3);
    EXPECT_EQ(data->data[0], 7);
    g->playerInfo->set(kavrel_PlayerInfo::score, 0);
    // Every call makes a new stream at the start of data, since reading uses a stream up. A byte
    // changed in the array is therefore seen by the next read.
    auto reader = [&] { return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length)); };
    EXPECT_TRUE(g->readSave(reader(), 7));
    EXPECT_EQ(g->playerInfo->get(kavrel_PlayerInfo::score), 4321);
    EXPECT_EQ(g->playerInfo->get(kavrel_PlayerInfo::lives), 2);
    EXPECT_EQ(ansi(g->playerInfo->name), "Ida");
    // The first byte is the version. With 6 the read must fail before it touches the player, which
    // the score left at 0 shows.
    data->data[0] = 6;
    g->playerInfo->set(kavrel_PlayerInfo::score, 0);
    EXPECT_FALSE(g->readSave(reader(), 7));
    EXPECT_EQ(g->playerInfo->get(kavrel_PlayerInfo::score), 0);
  });
}

// A full save keeps the running level only while it can go on: a level
// lost or over would end again at once when the profile continues.
TEST(GameShellTest, AFullSaveLeavesOutALevelThatCannotGoOn) {
  struct Case {
    const char* what;
    bool inCave, alive;
    jint exitState, done;
  };
  // The rows cover three ways for a level to be unable to go on: the player is in the cave but
  // dead, the level has an exit state, or the player has not entered yet.
  for (Case c : {Case{"the last life lost", true, false, 0, 1}, Case{"completed", false, false, 1, 1234},
                 Case{"before the player comes", false, true, 0, 0}}) {
    SCOPED_TRACE(c.what);
    withThrowablesReported([&] {
      useLayout();
      PlayField p;
      startPlaying(p);
      Game* g = p.game;
      p.game->inCave = c.inCave;
      p.game->alive = c.alive;
      g->level->exitState = c.exitState;
      g->level->done = c.done;
      auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
      g->saveKind = 0;
      g->writeSave(jnew<java_io_DataOutputStream>(bytes));
      jbyteArray* data = bytes->toByteArray();
      // Cleared before the read, so that a value found afterwards could only have come from the
      // save.
      g->level->pendingState = nullptr;
      EXPECT_TRUE(g->readSave(jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length)), 7));
      EXPECT_EQ(g->level->pendingState, nullptr);  // no running level to resume
    });
  }
}

TEST(GameShellTest, TheWheelCyclesToolsAndALeftPressDropsTheKeys) {
  withThrowablesReported([] {
    useLayout();
    PlayField p;
    startPlaying(p);
    Game* g = p.game;
    g->playerInfo->set(kavrel_PlayerInfo::bombs, 1);
    g->playerInfo->set(kavrel_PlayerInfo::hammers, 1);
    g->playerInfo->selectTool(kavrel_PlayerInfo::noTool);
    g->servedId = 50;
    // The wheel's notches are in the upper sixteen bits of the button argument, with their sign: 2
    // << 16 is two forwards and -2 << 16 two back. Equal turns both ways must end on the tool they
    // began with.
    g->mouseEvent(507, 2 << 16, 10, 10, 0);  // two notches forwards
    jint forwards = g->playerInfo->tool();
    g->mouseEvent(507, -2 << 16, 10, 10, 0);
    EXPECT_NE(forwards, kavrel_PlayerInfo::noTool);
    EXPECT_EQ(g->playerInfo->tool(), kavrel_PlayerInfo::noTool);
    g->action(101, 1);
    // The press clears latched and now, so the mouse takes over from the keys at once. Held stays,
    // because the key is still down and its release is yet to come.
    g->mouseEvent(501, 0x10, 10, 10, 0);
    EXPECT_EQ(g->inputBits, bits(Game::left, 0, 0));
  });
}
