#include "game/kavrel/GameCaveHooks.h"

#include <cmath>
#include <cstring>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Game.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Sounds.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/VariableParameters.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(kavrel_GameCaveHooks, java_lang_Object, nullptr)

namespace {
constexpr jint tipGadget = 120;
constexpr const char* styleNames[kavrel_Particles::styleCount] = {
    "timeBonusLabel", "timeBonus", "toolBonusLabel", "toolBonus", "levelScoreLabel", "levelScore",
    "levelCompleted"};
}  // namespace

// ---- sounds ----------------------------------------------------------------------------

void kavrel_GameCaveHooks::sound(jint slot, jint busySteps) {
  if (sounds == nullptr || slot < 0 || slot >= kavrel_Sounds::slotCount) return;
  if (kavrel_Sounds_Sound* s = sounds->sound(slot)) s->play(busySteps);
}

void kavrel_GameCaveHooks::stopSound(jint slot) {
  if (sounds == nullptr || slot < 0 || slot >= kavrel_Sounds::slotCount) return;
  if (kavrel_Sounds_Sound* s = sounds->sound(slot)) s->stop();
}

void kavrel_GameCaveHooks::stopAllSounds() {
  if (sounds != nullptr) sounds->stopAll();
}

void kavrel_GameCaveHooks::tickSounds() {
  if (sounds != nullptr) sounds->tick();
}

// ---- particles ----------------------------------------------------------------------------

// An emitter that follows a move rides along the direction the cell's mover
// is going; one moved by a direction starts on the neighbour.
void kavrel_GameCaveHooks::effect(java_lang_String* name, jint cell, jint direction, jboolean followMove) {
  jint index = kavrel_Particles::effectIndex(name);
  if (index < 0 || level->particles == nullptr) return;
  if (followMove && cell > 0 && cell < kavrel_Level::gridSize) {
    jint word = level->cells->data[cell];
    if (word & kavrel_Cell::movingBit) {
      level->effectFollowing(index, cell, kavrel_Cell::directionOf(word));
      return;
    }
  }
  auto* props = static_cast<kavrel_Particles_Props*>(level->particles->definitions->data[index]);
  level->particles->emit(props, cell, direction, false);
}

void kavrel_GameCaveHooks::number(jint cell, jint value) {
  if (kavrel_Particles_Particle* p = level->effectAt(kavrel_Particles::number, cell)) p->showNumber(value);
}

void kavrel_GameCaveHooks::label(java_lang_String* key, java_lang_String* style, jint y, jint delay) {
  gui_GadgetEnvironment* environment = game == nullptr ? nullptr : game->environment;
  if (environment == nullptr) return;
  text(environment->parameters->get(key), style, y, delay);
}

// The particles show a text line at once; the delay is not kept.
void kavrel_GameCaveHooks::text(java_lang_String* line, java_lang_String* style, jint y, jint) {
  if (level->particles == nullptr || line == nullptr) return;
  level->particles->emitText(kavrel_Particles::text, y, line, styleIndex(style));
}

jint kavrel_GameCaveHooks::styleIndex(java_lang_String* style) {
  if (style == nullptr) return -1;
  for (jint i = 0; i < kavrel_Particles::styleCount; i++)
    if (style->equals(jStringFromAnsi(styleNames[i], jint(std::strlen(styleNames[i]))))) return i;
  return -1;
}

void kavrel_GameCaveHooks::stepEffects() { level->stepParticles(); }

void kavrel_GameCaveHooks::mirrorEffects(jint columns) {
  if (level->particles != nullptr) level->particles->mirrorAll(columns);
}

void kavrel_GameCaveHooks::transposeEffects() {
  if (level->particles != nullptr) level->particles->transposeAll();
}

// ---- graphics, screen and camera -----------------------------------------------------------

// A graphics is changed (its cells drawn again) only when the tick brings
// it a new frame; the pick-ups and the super diamond always go on.
void kavrel_GameCaveHooks::animate(jint mask) {
  if (level->graphics == nullptr) return;
  for (jint slot = kavrel_Level::pickupSlot; slot < kavrel_Level::pickupSlot + kavrel_Level::pickupKinds; slot++)
    level->graphicsAt(slot)->advance();
  level->graphicsAt(kavrel_Level::superDiamondSlot)->advance();
  for (jint element = 0; element < 32; element++)
    if ((mask >> element) & 1) level->graphicsAt(element)->advance();
}

// The player's element shows the animation's slot.
void kavrel_GameCaveHooks::playerAnimation(jint slot, jboolean mirrored, jboolean restart) {
  if (level->graphics == nullptr || slot < 0 || slot >= kavrel_Level::slotCount) return;
  kavrel_Level_ItemGraphics* g = level->graphicsAt(slot);
  level->graphics->data[kavrel_Cell::player] = g;
  g->mirrored = mirrored;
  if (restart) g->rewind();
  g->changed = true;
}

// The exit's variations and the shake are taken only in drawn steps, from
// the level's cosmetic generator.
void kavrel_GameCaveHooks::redraw() {
  if (level->exitState > 0) level->varyOpeningExits();
  level->setShakeOffsets(level->shakeOffsetX, level->shakeOffsetY);
  level->redrawStep();
  // Only what changed in the picture (cells drawn, particles) costs a
  // repaint of the play field; a scroll or a fade repaints it whole.
  if (game == nullptr || game->host == nullptr) return;
  if (game->screen == nullptr)
    game->host->repaint();
  else
    game->screen->showRepaints(game->host);
}

void kavrel_GameCaveHooks::centreCamera(jint cell) {
  if (level->camera != nullptr) level->camera->centreOn(cell);
}

void kavrel_GameCaveHooks::tickCamera() {
  if (level->camera != nullptr) level->camera->tick();
}

jboolean kavrel_GameCaveHooks::cameraMoving() { return level->camera != nullptr && level->camera->moving; }
jint kavrel_GameCaveHooks::cameraX() { return level->camera == nullptr ? 0 : level->camera->x; }
jint kavrel_GameCaveHooks::cameraY() { return level->camera == nullptr ? 0 : level->camera->y; }

// After a quarter turn the camera finds the player afresh.
void kavrel_GameCaveHooks::mirrorCamera() {
  if (level->camera != nullptr) level->camera->resetNeeded = true;
}
void kavrel_GameCaveHooks::transposeCamera() {
  if (level->camera == nullptr) return;
  level->camera->setSize(level->sizeWord);
  level->camera->resetNeeded = true;
}

jboolean kavrel_GameCaveHooks::fadeMoving() { return level->screen != nullptr && level->screen->fadeDirection != 0; }

void kavrel_GameCaveHooks::fadeOut() {
  if (level->screen != nullptr && level->screen->fadeLevel < kavrel_Screen::fadeLevels)
    level->screen->fadeDirection = 1;
}

void kavrel_GameCaveHooks::fadeIn() {
  kavrel_Screen* screen = level->screen;
  if (screen == nullptr || screen->fadeLevel == 0) return;
  screen->fadeLevel--;
  screen->fadeDirection = -1;
  screen->repaintPlayField();
}

void kavrel_GameCaveHooks::tickFade() {
  if (level->screen != nullptr) level->screen->fadeStep();
}

void kavrel_GameCaveHooks::beginTurn(jboolean counterClockwise) {
  if (level->screen == nullptr) return;
  level->screen->beginTurn();
  turnPending = true;
  turnCounterClockwise = counterClockwise;
}

// The first frame paints the turned cave and captures it; each frame then
// turns the picture a little further towards it.
void kavrel_GameCaveHooks::turnFrame(jint rotation, jboolean drawn) {
  kavrel_Screen* screen = level->screen;
  if (screen == nullptr) return;
  if (turnPending) {
    turnPending = false;
    level->flagAll();
    level->redrawStep();
    screen->finishTurn(!turnCounterClockwise);
  }
  if (!screen->turning) return;
  screen->stepTurnFade();
  if (!drawn) return;
  jint left = rotation < 0 ? -rotation : rotation;
  jfloat quarter = jfloat(M_PI / 2) * jfloat(kavrel_Screen::turnSteps - left) / kavrel_Screen::turnSteps;
  screen->drawTurn(turnCounterClockwise ? -quarter : quarter);
  // No cave step runs (nor redraws) while the cave turns, so the turn's
  // pictures are shown from here.
  if (game != nullptr && game->host != nullptr) screen->showRepaints(game->host);
}

void kavrel_GameCaveHooks::turnEnded() {
  turnPending = false;
  if (level->screen != nullptr && level->screen->turning) level->screen->endTurn();
}

// ---- the rest of the game ----------------------------------------------------------------

void kavrel_GameCaveHooks::hostReact(jint animation) {
  if (game != nullptr) game->hostAnimate(animation);
}

void kavrel_GameCaveHooks::closeHint() {
  if (game != nullptr) game->hideHint();
}

void kavrel_GameCaveHooks::tellHintsCell(jint cell, jboolean moving) {
  if (game != nullptr) game->hints()->checkCell(cell, moving);
}

jint kavrel_GameCaveHooks::showRequestedHint(jboolean manual) {
  return game == nullptr ? 0 : game->hints()->showRequested(manual);
}

void kavrel_GameCaveHooks::hideTip() {
  if (game == nullptr) return;
  game->setGadgetState(tipGadget, 0);
  game->setGadgetVisible(tipGadget, false);
}

void kavrel_GameCaveHooks::lowTimeWarning(jboolean on) {
  if (game == nullptr) return;
  if (on)
    game->startTimeFlash();
  else
    game->stopTimeFlash();
}

void kavrel_GameCaveHooks::collectPulse() {
  if (game != nullptr) game->pulseCount = kavrel_Game::pulseSteps;
}
