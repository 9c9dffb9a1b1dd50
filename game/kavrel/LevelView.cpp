// What the level asks of the camera and the screen, and the view it redraws
// after each drawn step.
#include <algorithm>
#include <cstring>

#include "game/kavrel/Camera.h"
#include "game/kavrel/CaveHooks.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Screen.h"

void kavrel_Level::resetCamera() {
  if (camera != nullptr) camera->resetNeeded = true;
}

void kavrel_Level::centreCameraOn(jint index) {
  if (camera != nullptr) camera->centreOn(index);
}

// After a saved game: on the player, else on the cell done names, until the
// camera rests (bounded, in case it never does).
void kavrel_Level::centreCameraOnPlayer() {
  if (camera == nullptr) return;
  jint at = findElement(cells, sizeWord, kavrel_Cell::player, 0);
  if (at < 0) at = done;
  if (at <= 0 || at >= gridSize) return;
  camera->centreOn(at);
  for (jint i = 0; i < 1000; i++) {
    camera->tick();
    if (!camera->moving) break;
  }
}

void kavrel_Level::resetScreenView() {
  if (screen != nullptr) screen->resetView();
}

// The level's own particles, and whatever the attached hooks show.
void kavrel_Level::stopParticles() {
  if (particles != nullptr) particles->stopAll();
  h()->stopEffects();
}

// During a warp turn the screen shows the turn picture instead.
void kavrel_Level::redrawStep() {
  if (screen == nullptr || screen->turning) return;
  screen->followCamera();
  redrawView();
}

// Sprites overhang the rectangle they are painted for, and what they paint
// outside it was painted without the neighbours beyond its edge. So when
// the view moves, the cells under the part that comes into view are
// painted afresh (their neighbours' overlapping parts with them).
void kavrel_Level::redrawView() {
  if (screen == nullptr) return;
  jint x = screen->viewLeft(), y = screen->viewTop();
  jint x2 = x + viewSize, y2 = y + viewSize;
  // Nothing draws outside the cave, so the buffer there is filled only
  // where it comes into view.
  auto expose = [this](jint ex1, jint ey1, jint ex2, jint ey2) {
    flagPixels(ex1, ey1, ex2, ey2);
    fillOutsideCave(ex1, ey1, ex2 - 1, ey2 - 1);
  };
  if (drawnX2 < drawnX1 || x >= drawnX2 || x2 <= drawnX1 || y >= drawnY2 || y2 <= drawnY1) {
    expose(x, y, x2, y2);
  } else {
    if (x < drawnX1) expose(x, y, drawnX1, y2);
    if (x2 > drawnX2) expose(drawnX2, y, x2, y2);
    if (y < drawnY1) expose(x, y, x2, drawnY1);
    if (y2 > drawnY2) expose(x, drawnY2, x2, y2);
  }
  drawnX1 = x;
  drawnY1 = y;
  drawnX2 = x2;
  drawnY2 = y2;
  if (backBuffer != nullptr) paintFlagged(x, y, x2 - 1, y2 - 1, true);
}

void kavrel_Level::setShakeOffsets(jint x, jint y) {
  if (screen == nullptr) return;
  screen->shakeX = x;
  screen->shakeY = y;
}

kavrel_Particles_Particle* kavrel_Level::effectAt(const char* name, jint cell) {
  if (particles == nullptr) return nullptr;
  return particles->emitAt(kavrel_Particles::effectIndex(name), cell);
}

kavrel_Particles_Particle* kavrel_Level::effectAt(jint effect, jint cell) {
  return particles == nullptr ? nullptr : particles->emitAt(effect, cell);
}

kavrel_Particles_Particle* kavrel_Level::effectFollowing(jint effect, jint cell, jint direction) {
  return particles == nullptr ? nullptr : particles->emitFollowing(effect, cell, direction);
}

void kavrel_Level::stepParticles() {
  if (particles != nullptr) particles->stepAll();
}
