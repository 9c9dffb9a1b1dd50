// The player's input: hot-key actions 101 to 132 and the play field's mouse
// become the input word and tool choices; window events pause the game.
#include "audio/Audio.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/PlayerInfo.h"
#include "gui/Overlay.h"

namespace {

constexpr jint pressed = 501, released = 502, entered = 504, exited = 505, wheel = 507;
constexpr jint leftButton = 0x10;

}  // namespace

jboolean kavrel_Game::isUnitStep(jint dx, jint dy) {
  if (dx == 0) return dy == 1 || dy == -1;
  if (dy == 0) return dx == 1 || dx == -1;
  return false;
}

// The now byte holds what was pressed since the last step, the latched byte
// what no step has seen yet (kept after release, so a short tap still
// moves), the held byte what is down.
void kavrel_Game::pressDirectionOrButton(jint code, jint value) {
  jint mask = 1 << (code - 101);
  jboolean direction = code <= 104;
  if (direction) keyboardSteers();
  if (value == 0) {
    inputBits &= ~((mask << nowShift) | (mask << heldShift));
    return;
  }
  if ((inputBits & (mask << heldShift)) != 0) return;
  if (direction) stopPlayerMouse();
  hintsSeePress(mask << 16);
  if (direction) inputBits &= ~((directions << nowShift) | (directions << latchedShift));
  inputBits |= (mask << nowShift) | (mask << latchedShift) | (mask << heldShift);
}

void kavrel_Game::action(jint code, jint value) {
  if (code >= 101 && code <= 106) {
    pressDirectionOrButton(code, value);
    return;
  }
  switch (code) {
    case 107:
      if (value != 0 && state == playing && playerAlive()) askConfirm(skip);
      return;
    case 109:
      if (value != 0) cycleTool(false);
      return;
    case 110:
      if (dialogId == 0) showGameMenu();
      return;
    case 111:
      if (dialogId == 0) showDialog(helpDialog, 1);
      return;
    case 112:
      if (dialogId == 0) openOptions();
      return;
    case 113:
      if (value != 0) hintFromHost();
      return;
    case 130:
      hintBubbleEnded(value);
      return;
    case 126:
    case 127:
    case 128:
      playerInfo->selectTool(code - 122);
      return;
    case 131:
    case 132:
      playerInfo->selectTool(code - 131);
      return;
    default:
      break;
  }
  sp_Game::action(code, value);
  if (dialogId != 0 && code == dialogId) dialogResult(code, value);
}

void kavrel_Game::cycleTool(jboolean backwards) {
  if (dialogId != 0 || isDemoEpisode() || !playerInCave()) return;
  stopPlayerMouse();
  playerInfo->cycleTool(backwards);
}

jboolean kavrel_Game::isPlayerActive() {
  return dialogId == 0 && state == playing && playerInCave() && playerAlive() && !levelRotating();
}

jboolean kavrel_Game::hasProgress() {
  return (state & 7) != 0 && isLandEpisode() && playerInfo->get(kavrel_PlayerInfo::levels) != 0;
}

// ---- the mouse --------------------------------------------------------------------------

void kavrel_Game::mouseEvent(jint id, jint modifiers, jint x, jint y, jint) {
  if (servedId == 150) {
    if (id == pressed) cartoonSkip();
    return;
  }
  if (servedId == 159) {
    if (id == pressed) hintFromHost();
    return;
  }
  mouseOnPlayField(id, modifiers, x, y);
}

void kavrel_Game::mouseOnPlayField(jint id, jint modifiers, jint x, jint y) {
  if (id == wheel) {
    jint notches = modifiers >> 16;
    for (jint i = 0; i < notches; i++) cycleTool(false);
    for (jint i = 0; i > notches; i--) cycleTool(true);
    return;
  }
  // The software cursor stands in for the system one over the play field.
  if (id == exited) {
    host->setCursor(0);
    trackCursor(false, -1, -1);
    stopPlayerMouse();
    return;
  }
  if (id == entered) host->setCursor(-1);
  if (id < pressed || id > 506) return;
  trackCursor(id == entered, x, y);
  if ((modifiers & leftButton) != 0) {
    if (id == pressed) inputBits &= ~((directions << nowShift) | (directions << latchedShift));
    if (id == released) stopPlayerMouse();
    if (id == pressed || id == released) aimPlayerMouse(id == pressed, x, y);
    return;
  }
  if (id == pressed && playerInCave()) {
    stopPlayerMouse();
    cycleTool(false);
  }
}

// ---- the window -------------------------------------------------------------------------

void kavrel_Game::setPaused(jboolean nowPaused) {
  pauseGameSoundsAsNeeded();
  if (nowPaused) action(110, 2);
}

// The quit question; a layout that lacks the menu or the question lets the
// window close rather than swallowing the request.
jboolean kavrel_Game::requestClose() {
  showGameMenu();
  action(gameMenu, 9);
  if (dialogId == confirmDialog) return true;
  saveGame(0);
  return false;
}
