// The heads-up gadgets 100 to 159 of the play field: frozen behind a
// dialog, the pulse after a pick-up, the flicker of the super-gem icons,
// and the time flash that overlay 151 paints while the level time runs low.
#include "audio/Audio.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "gui/GC.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "platform/image/Image.h"
#include "platform/image/pop/MixAlpha.h"

namespace {

constexpr jint flashPeriod = 25;
constexpr jint flashPeak = 12;
constexpr jint pulseGadget = 152;
constexpr jint firstGemIcon = 133;
constexpr jint gemFlickerGap = 2000;  // ms between two changes of one icon

}  // namespace

void kavrel_Game::startTimeFlash() {
  if (timeFlash != 0) return;
  timeFlash = 1;
  if (timeFlashOverlay != nullptr) timeFlashOverlay->repaint();
}

void kavrel_Game::stopTimeFlash() {
  timeFlash = 0;
  if (timeFlashOverlay != nullptr) timeFlashOverlay->repaint();
}

void kavrel_Game::resetHud() {
  hideHint();
  forgetHintsShown();
  setGadgetState(120, 0);
  setGadgetVisible(120, false);
  stopTimeFlash();
  pulseCount = 0;
}

void kavrel_Game::tickHud() {
  if (timeFlash != 0) {
    timeFlash++;
    if (timeFlashOverlay != nullptr) timeFlashOverlay->repaint();
  }
  if (pulseCount != 0) {
    pulseCount--;
    pulsePhase = (pulsePhase + 1) % 48;
    setGadgetState(pulseGadget, pulsePhase / 2 + pulseBase);
  }
  flickerSuperGem();
}

// The flicker is decoration: it draws from the level's cosmetic generator,
// so a drawn game plays the same cave as a headless one.
void kavrel_Game::flickerSuperGem() {
  jint gems = playerInfo->get(kavrel_PlayerInfo::superGems);
  kavrel_Rnd* cosmetic = level != nullptr && level->cosmeticRnd != nullptr ? level->cosmeticRnd : rnd;
  if (gems < 1 || cosmetic->nextInt(1024) >= 30) return;
  jint which = cosmetic->nextInt(gems < 8 ? gems : 8);
  gui_Gadget* icon = child(firstGemIcon + which);
  jlong now = environment->clock;
  if (icon == nullptr || now - superGemIconTimes->data[which] < gemFlickerGap) return;
  superGemIconTimes->data[which] = now;
  icon->setState(icon->state == 0 ? 1 : 0);
}

// The game's sounds hold while the window is inactive and while a dialog
// stands over a game in progress; over the menus the mixer plays on, since
// the menu music and the confirm sound are its own. A cut-scene's music,
// on the environment's mixer, holds with them.
void kavrel_Game::pauseGameSoundsAsNeeded() {
  jboolean hold = paused || (dialogId != 0 && gameBehindDialogs());
  gameAudio->setPaused(hold);
  if (environment->audio != nullptr) environment->audio->setPaused(hold);
}

// Behind a dialog the HUD looks inactive and takes no clicks.
void kavrel_Game::setHudFrozen(jboolean isFrozen) {
  pauseGameSoundsAsNeeded();
  inputBits = 0;
  for (jint id : {121, 124, 125}) setGadgetState(id, isFrozen ? 1 : 0);
  setGadgetState(123, isFrozen || playerInfo->noTimeLimit ? 1 : 0);
  if (isFrozen) setGadgetVisible(pulseGadget, false);
  jboolean live = !isFrozen;
  for (jint id : {131, 132, 110, 111}) setGadgetEnabled(id, live);
  setGadgetEnabled(126, live && playerInfo->get(kavrel_PlayerInfo::bombs) > 0);
  setGadgetEnabled(127, live && playerInfo->get(kavrel_PlayerInfo::hammers) > 0);
  setGadgetEnabled(128, live && playerInfo->get(kavrel_PlayerInfo::boots) > 0);
  setGadgetEnabled(106, live && playerInfo->get(kavrel_PlayerInfo::lives) > 0);
  setGadgetEnabled(107, live && playerInfo->get(kavrel_PlayerInfo::skips) > 0);
}

// The flash rises over twelve steps and falls over twelve.
jint kavrel_Game::timeFlashAlpha(jint flash) {
  jint n = flash % flashPeriod;
  if (n == 0) return 0;
  jint b = n > flashPeak ? flashPeriod - n : n;
  return b * 256 / flashPeak;
}

void kavrel_Game::paint(gui_GC* gc, jint x1, jint y1, jint x2, jint y2) {
  switch (servedId) {
    case 0:
      paintPlayField(gc, x1, y1, x2, y2);
      return;
    case 150:
      paintCutScene(gc);
      return;
    case 159:
      paintHost(gc);
      return;
    case 151: {
      jint alpha = timeFlashAlpha(timeFlash);
      if (alpha != 0 && timeFlashImage != nullptr)
        gc->drawImage(timeFlashImage, 0, 0, rt_image_Graphics::mixAlphaPop, alpha);
      return;
    }
    default:
      if (servedId == host->id) paintPlayField(gc, x1, y1, x2, y2);
      return;
  }
}
