// The game's dialogs: opening them (placed over the play field, with the
// menu music and the HUD frozen behind them), the confirm question with its
// reasons, and what each dialog's result does.
#include "audio/Audio.h"
#include "audio/SoundEffect.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "game/sp/User.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "lib/java/lang/Integer.h"
#include "lib/java/util/Calendar.h"
#include "lib/util/AsynVector.h"
#include "platform/Parameters.h"

// ---- gadgets of the play field and of the dialogs ------------------------------------------

gui_GadgetDialog* kavrel_Game::dialogGadget(jint dialog) {
  if (!hasDialog(dialog)) return nullptr;
  return static_cast<gui_GadgetDialog*>(host->holder->parent->findChildById(dialog));
}

gui_Gadget* kavrel_Game::dialogChild(jint dialog, jint childId) {
  gui_GadgetDialog* d = dialogGadget(dialog);
  return d != nullptr ? d->findChildById(childId) : nullptr;
}

void kavrel_Game::setGadgetState(jint id, jint value) {
  if (gui_Gadget* g = child(id)) g->setState(value);
}

void kavrel_Game::setGadgetVisible(jint id, jboolean on) {
  if (gui_Gadget* g = child(id)) g->setVisible(on);
}

void kavrel_Game::setGadgetEnabled(jint id, jboolean on) {
  if (gui_Gadget* g = child(id)) g->setEnabled(on);
}

namespace {

// These helpers pass over a null gadget, so a dialog or child the layout leaves out is skipped
// without a test at each call.
void stateOf(gui_Gadget* g, jint value) {
  if (g != nullptr) g->setState(value);
}
void visibleOf(gui_Gadget* g, jboolean on) {
  if (g != nullptr) g->setVisible(on);
}
void enabledOf(gui_Gadget* g, jboolean on) {
  if (g != nullptr) g->setEnabled(on);
}
void numberOf(gui_Gadget* g, jint value) {
  if (g != nullptr) g->command(gui_Gadget::CMD_SET_TEXT, 0, java_lang_Integer::toString(value));
}

}  // namespace

// ---- opening and closing -------------------------------------------------------------------

jboolean kavrel_Game::showDialog(jint id, jint arg) {
  // An id of 0 closes the open dialog. Asking for the one already open succeeds without restarting
  // its music or reaching the close path.
  if (id == dialogId) return true;
  jint closing = dialogId;
  if (id != 0) centreDialog(id);
  if (!sp_Game::showDialog(id, arg)) return false;
  playMusicFor(id);
  if (id != 0) {
    hideHint();
    setHudFrozen(true);
    return true;
  }
  jboolean overGame = gameBehindDialogs();
  // Scores and options opened over a running game close back to the game menu; other dialogs over
  // it close into the game itself.
  if (overGame && (closing == scoresDialog || closing == optionsDialogId)) {
    showGameMenu();
    return true;
  }
  inputBits = 0;
  // menuMode decides what closing means: while it is set, afterGame leads back to the main menu,
  // so a handler that wants to start play must clear it before it closes its dialog.
  if (menuMode) {
    afterGame();
    return true;
  }
  if (state != finished) {
    setHudFrozen(false);
    // Closing a dialog over an idle run is what starts it.
    if (runState == idle) runState = started;
  }
  tickToggle = true;
  tick(false);
  return true;
}

// Dialogs stand over the play field's centre (the cut-scene's while one
// plays), shifted as the layout placed the in-game menu.
void kavrel_Game::centreDialog(jint id) {
  gui_Gadget* dialog = dialogGadget(id);
  if (dialog == nullptr) return;
  gui_Gadget* field = state >= cutScene && child(150) != nullptr ? child(150) : host;
  // The shift is relative to where the dialog stands now, so repeated calls do not add up: with
  // the field at 0-640, no offset and the dialog at 700-900, it moves by 320 - 800 = -480.
  jint centre = (field->x1 + field->x2) / 2 + dialogOffsetX;
  dialog->moveBy(centre - (dialog->x1 + dialog->x2) / 2, 0);
}

void kavrel_Game::playMusicFor(jint id) {
  // Closing brings the menu music back in the menu or after a finished game, and otherwise
  // silences it for play. Opening the start or help dialog leaves the music as it is.
  if (id == 0 && (menuMode || state == finished)) {
    if (menuMusic != nullptr) menuMusic->play(menuMusic->attenuation);
  } else if (id == 0 || id == gameMenu || id == confirmDialog) {
    if (menuMusic != nullptr) menuMusic->stop();
    if (id == confirmDialog && confirmSound != nullptr) confirmSound->play(confirmSound->attenuation);
  } else if (id != helpDialog && id != startDialog && !gameBehindDialogs()) {
    // Over a game in progress the game's mixer holds still, and the menu
    // music would only take its one music voice from the level's loop.
    if (menuMusic != nullptr) menuMusic->play(menuMusic->attenuation);
  }
}

jboolean kavrel_Game::gameBehindDialogs() { return !menuMode && state != finished; }

void kavrel_Game::playMenuSound(jboolean confirm) {
  if (!confirm) return;
  if (menuMusic != nullptr) menuMusic->stop();
  if (confirmSound != nullptr) confirmSound->play(confirmSound->attenuation);
}

// The test matters when a handler has already opened another dialog: applyNewGame(false) may have
// put the confirm question up, and the close meant for newGameDialog must not take that down.
void kavrel_Game::closeIfOpen(jint code) {
  if (code == dialogId) showDialog(0, 0);
}

// ---- the dialogs the shell prepares ------------------------------------------------------

// Children 0, 3 and 4 pick their texts by the reason; the plain quit of
// reason 8 has only the one answer in child 5.
void kavrel_Game::askConfirm(jint reason) {
  for (jint c : {0, 3, 4}) stateOf(dialogChild(confirmDialog, c), reason);
  visibleOf(dialogChild(confirmDialog, 1), reason != quitPlain);
  visibleOf(dialogChild(confirmDialog, 2), reason != quitPlain);
  visibleOf(dialogChild(confirmDialog, 5), reason == quitPlain);
  showDialog(confirmDialog, 1);
  // The answer carries only yes or no; confirmed() picks the action from this reason.
  confirmReason = reason;
}

void kavrel_Game::openOptions() {
  for (jint c : {109, 110, 111}) enabledOf(dialogChild(optionsDialogId, c), !menuMode);
  showDialog(optionsDialogId, 1);
}

void kavrel_Game::showGameMenu() {
  enabledOf(dialogChild(gameMenu, 2), playerInCave() && playerAlive());
  // Child 4 is off in a demo episode; its state 1 marks a game without progress, the same test
  // that picks the confirm reason in gameMenuResult.
  enabledOf(dialogChild(gameMenu, 4), !isDemoEpisode());
  stateOf(dialogChild(gameMenu, 4), hasProgress() ? 0 : 1);
  showDialog(gameMenu, 1);
}

void kavrel_Game::showMainMenu(jboolean mode) {
  menuMode = mode;
  // When the start dialog takes the main menu's place, the method ends here and a pending hint
  // stays pending.
  if (mode && openStartDialog()) return;
  enabledOf(dialogChild(mainMenu, 202), profileCount() > 0);
  visibleOf(dialogChild(mainMenu, 6), mode);
  enabledOf(dialogChild(mainMenu, 5), true);
  if (mode) {
    readEasterDate();
    stateOf(dialogChild(mainMenu, 102), eeToday ? 1 : 0);
  }
  showDialog(mainMenu, 1);
  // The hint comes after the dialog, because showDialog puts hints away when it opens one.
  if (pendingHint != nullptr) {
    showHintAlone(pendingHint);
    pendingHint = nullptr;
  }
}

// The registry word holds 12-bit date codes from its low end. It is read as
// an unsigned word, so a negative value runs out of codes like any other.
jboolean kavrel_Game::isCodeAmong(jlong word, jint today) {
  // Twelve bits are taken each round: 0x405501 yields 0x501 and then 0x405. The unsigned shift
  // brings in zeros, so the loop ends after at most six rounds even for a sign-extended negative
  // word.
  for (uint64_t rest = uint64_t(word); rest != 0; rest >>= 12)
    if (jint(rest & 0xFFF) == today) return true;
  return false;
}

void kavrel_Game::readEasterDate() {
  eeToday = false;
  if (profileCount() == 0 || environment->preferences == nullptr) return;
  java_util_Calendar* now = java_util_Calendar::getInstance();
  // MONTH counts from 0, hence the + 1; the code is month * 256 + day, so 5 April gives 0x405.
  jint today = ((now->get(java_util_Calendar::MONTH) + 1) << 8) | now->get(java_util_Calendar::DAY_OF_MONTH);
  eeToday = isCodeAmong(jlong(environment->preferences->getInt("ee"_j, 0)), today);
}

void kavrel_Game::afterGame() {
  playerInfo->set(kavrel_PlayerInfo::lives, 0);
  playerInfo->set(kavrel_PlayerInfo::skips, 0);
  cartoonReset();
  // Only "restart" with exactly one more character matches. With '?' the hint shrinks to seven
  // characters, so the afterGame that follows a declined question no longer matches and goes on to
  // the main menu; with another ending the hint is dropped.
  if (pendingHint != nullptr && pendingHint->startsWith("restart"_j) && pendingHint->count == 8) {
    jboolean ask = pendingHint->charAt(7) == '?';
    pendingHint = ask ? "restart"_j : nullptr;
    if (ask && profileSelected()) {
      menuMode = true;
      askConfirm(resumeProfile);
      return;
    }
    pendingHint = nullptr;
  }
  showMainMenu(true);
}

void kavrel_Game::applyNewGame(jboolean confirmed) {
  // Mode 3 comes through here twice: the first call only asks and takes nothing over, and a yes
  // brings confirmed() back with true. The name is still read from newGameDialog then.
  jint mode = newGameMode();
  if (mode == 3 && !confirmed) {
    askConfirm(dateMode);
    return;
  }
  if (gui_GadgetDialog* dialog = dialogGadget(newGameDialog)) {
    java_lang_String* name = dialog->getInputText(6);
    if (name != nullptr) playerInfo->name = name->trim();
  }
  playerInfo->mode = mode;
  takeNewGameOptions();
  startNewProfile();
  startChoice = mode + 100;
  setHints(mode == 2 ? 0 : 1, true);
  // Cleared here, so that the caller's closing of the dialog leads into play and not back to the
  // menu.
  menuMode = false;
}

jboolean kavrel_Game::continueProfile(jboolean viaConfirm) {
  // The method returns true when it opened the level list, which the caller must leave up, and
  // false when the profile still has lives and no dialog was opened. viaConfirm is kept for the
  // list's answer 2, which closes the list after the confirm question and returns to the user list
  // otherwise.
  continueFlag = viaConfirm;
  startChoice = 200 + profileMode();
  if (profileHasLives()) return false;
  showLevelSelect(profileMode());
  return true;
}

void kavrel_Game::showLevelSelect(jint episode) {
  mapSelect(episode);
  loadSave(2);
  fillLevelList();
  showDialog(levelSelect, 1);
}

// One row a level of the episode, the saved position chosen and in view;
// the list keeps its choices to itself (the dialog acts only on a double
// click or its buttons).
void kavrel_Game::fillLevelList() {
  gui_GadgetDialog* dialog = dialogGadget(levelSelect);
  if (dialog == nullptr) return;
  auto* rows = jnew<util_AsynVector>(mapLevelCount(), 0);
  for (jint i = 0; i < mapLevelCount(); i++) rows->addElement(levelListRow(i));
  sp_User::fillList(dialog, 100, rows, mapPosition());
  dialog->commandChildOrSelf(100, gui_Gadget::CMD_LIST_NOTIFY_MODE, 1, nullptr);
}

void kavrel_Game::showUsers() {
  refreshProfileList();
  showDialog(usersDialog, 1);
}

void kavrel_Game::restartLevel() {
  showDialog(0, 0);
  action(106, 1);
}

// A line of the result: a child of the dialog, or of its bonus group
// (child 10), where a layout may gather the lines shown after a won game.
gui_Gadget* kavrel_Game::resultLine(jint id) {
  if (gui_Gadget* line = dialogChild(resultDialog, id)) return line;
  gui_Gadget* group = dialogChild(resultDialog, 10);
  return group != nullptr && jInstanceOf(group, &gui_GadgetContainer::classRecord)
             ? static_cast<gui_GadgetContainer*>(group)->findChildById(id)
             : nullptr;
}

void kavrel_Game::showResult(jboolean won) {
  jint levels = playerInfo->get(kavrel_PlayerInfo::levels);
  numberOf(resultLine(4), levels);
  numberOf(resultLine(5), playerInfo->get(kavrel_PlayerInfo::score));
  visibleOf(dialogChild(resultDialog, 10), won);
  if (won) {
    numberOf(resultLine(6), playerInfo->lifeBonus(1000));
    numberOf(resultLine(7), playerInfo->skipBonus(5000));
    numberOf(resultLine(8), playerInfo->get(kavrel_PlayerInfo::score));
    saveGame(0);
    // pick is 0-99: 33 values give animation 7, 33 give 13 and 34 give 14.
    jint pick = rnd->nextInt(100);
    hostAnimate(pick < 33 ? 7 : pick < 66 ? 13 : 14);
  } else {
    hostAnimate(15);
  }
  stateOf(dialogChild(resultDialog, 0), won ? 1 : 0);
  newHighScore = false;
  // 0 is a lost game, 1 a lost game with a new high score, 2 a won one, high score or not. No
  // score is submitted while levels is 0.
  jint result = won ? 2 : 0;
  if (levels > 0 && submitHighScore()) {
    newHighScore = true;
    if (result == 0) result = 1;
  }
  gui_Gadget* link = dialogChild(resultDialog, 2);
  if (link != nullptr) {
    jboolean offered =
        scoreLinkTemplate != nullptr && levels >= 1 && playerInfo->get(kavrel_PlayerInfo::score) >= 1000;
    java_lang_String* text = offered ? buildScoreLink() : nullptr;
    // An empty link list is the link button's "no link": it disables itself
    // and forgets the last game's link (a null would leave both).
    link->command(-10, 0, text != nullptr ? text : ""_j);
  }
  stateOf(dialogChild(resultDialog, 3), result);
  showDialog(resultDialog, 1);
}

// ---- results ---------------------------------------------------------------------------------

void kavrel_Game::dialogResult(jint code, jint value) {
  switch (code) {
    case resultDialog:
      if (newHighScore) showDialog(scoresDialog, 1);
      else closeIfOpen(code);
      return;
    case gameMenu:
      gameMenuResult(value);
      return;
    case mainMenu:
      if (menuMode) mainMenuResult(value);
      else closeIfOpen(code);
      return;
    case levelSelect:
      // Value 2 is the way back; any other value starts play, so menuMode goes off before the
      // close.
      if (value == 2) {
        if (continueFlag) closeIfOpen(code);
        else showUsers();
        return;
      }
      menuMode = false;
      closeIfOpen(code);
      return;
    case newGameDialog:
      if (value != 2) applyNewGame(false);
      closeIfOpen(code);
      return;
    case usersDialog:
      usersResult(value);
      return;
    case confirmDialog:
      confirmed(value);
      return;
    default:
      closeIfOpen(code);
      return;
  }
}

void kavrel_Game::gameMenuResult(jint value) {
  switch (value) {
    case 2: askConfirm(restartThisLevel); return;
    case 3: showDialog(helpDialog, 1); return;
    case 4: askConfirm(hasProgress() ? leaveWithProgress : leave); return;
    case 6: return;
    case 7: showDialog(scoresDialog, 1); return;
    case 8: openOptions(); return;
    case 9: askConfirm(quit); return;
    default: closeIfOpen(gameMenu); return;
  }
}

void kavrel_Game::mainMenuResult(jint value) {
  switch (value) {
    case 5:
    case 6: return;
    case 7: showDialog(scoresDialog, 1); return;
    case 8: openOptions(); return;
    case 9: askConfirm(quit); return;
    default: break;
  }
  // A value of 202 opens the user list, one of 102 a new game.
  if (value >= 200) {
    showUsers();
    return;
  }
  prepareNewGame(eeToday);
  showDialog(newGameDialog, 1);
}

void kavrel_Game::usersResult(jint value) {
  followProfileList();
  switch (value) {
    case 2: closeIfOpen(usersDialog); return;
    case 3: askConfirm(deleteProfile); return;
    default: break;
  }
  if (continueProfile(false)) return;
  menuMode = false;
  closeIfOpen(usersDialog);
}

void kavrel_Game::confirmed(jint value) {
  // Whatever breaks out of the switch closes the question; the cases that return have opened
  // another dialog, closed the question themselves or ended the program.
  jboolean yes = value == 1;
  switch (confirmReason) {
    case quit:
    case quitPlain:
      if (!yes) break;
      saveGame(0);
      exitProgram(0);
      return;
    case deleteProfile:
      if (yes) deleteSelectedProfile();
      // After the last profile is deleted there is no list to return to, so the question closes
      // and, in menu mode, afterGame follows.
      if (!yes || profileCount() > 0) showUsers();
      else closeIfOpen(confirmDialog);
      return;
    case leaveWithProgress:
    case leave:
      if (yes) {
        closeIfOpen(confirmDialog);
        backToMenu();
        return;
      }
      break;
    case restartThisLevel:
      if (yes) {
        restartLevel();
        return;
      }
      break;
    case skip:
      // A skip is asked for only after a yes; when use() refuses, the question just closes.
      if (yes && playerInfo->use(kavrel_PlayerInfo::skips)) {
        closeIfOpen(confirmDialog);
        skipLevel();
        return;
      }
      break;
    case resumeProfile:
      if (yes && !continueProfile(true)) break;
      if (yes) return;
      break;
    case dateMode:
      if (yes) {
        applyNewGame(true);
        break;
      }
      prepareNewGame(false);
      showDialog(newGameDialog, 1);
      return;
    default:
      break;
  }
  closeIfOpen(confirmDialog);
}
