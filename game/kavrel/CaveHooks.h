// What the cave rules ask of the screen, the particles, the sounds, the
// camera and the host character. The rules run without any of them (the
// cave runner, the tests, fast-forward): a level without hooks uses the
// silent set here, whose every operation does nothing and whose camera sits
// at the cave's origin.
//
// Nothing here may change the cave or draw from the game's generator: the
// same seed and the same input give the same cave whatever is attached. An
// implementation that needs random numbers (the particles) keeps its own.
//
// Not a collected object: whoever attaches one keeps it alive (a static, or
// a component that holds it as a base).
#pragma once
#include "runtime/J.h"

class kavrel_CaveHooks {
public:
  // ---- sounds (slot numbers of the sound set) -------------------------------
  enum Sound : jint {
    background, countdown, start, exitOpen, completed, heavyFall, easyFall, lightFall, heavyStopSoft,
    easyStopSoft, lightStopSoft, heavyStopHard, easyStopHard, lightStopHard, heavyRollSoft, easyRollSoft,
    lightRollSoft, heavyRollHard, easyRollHard, lightRollHard, itemSlideSoft, itemSlideHard, diamond,
    amoeba, closer, diamonds, amoebas, denemies, eenemies, xfloor, boom, detonator, warp, playerLeft,
    playerUp, playerDown, player, playerDig, playerPush, bonus, bdiamondGet, extralifeGet, extratimeGet,
    doubleptsGet, reversectlGet, freezeeGet, itemGet, itemPut, bombDrop, hammer, kick, playerDie,
    playerKill, diamondGet, soundCount = 61
  };
  // busySteps: 7 for most events, -1 until stopped (Sounds' meaning).
  virtual void sound(jint /*slot*/, jint /*busySteps*/) {}
  virtual void stopSound(jint /*slot*/) {}
  virtual void stopAllSounds() {}
  // Once per level tick, after the step: busy times run out.
  virtual void tickSounds() {}

  // ---- particles -------------------------------------------------------------
  // An effect of the particle definitions at a cell (0: no cell), moved one
  // cell in direction when direction >= 0; followMove: the emitter follows
  // the move the cell's mover is making.
  virtual void effect(java_lang_String* /*name*/, jint /*cell*/, jint /*direction*/, jboolean /*followMove*/) {}
  // The points of a collect, as digits at the cell.
  virtual void number(jint /*cell*/, jint /*value*/) {}
  // An end-of-level label: the text of the environment under key.
  virtual void label(java_lang_String* /*key*/, java_lang_String* /*style*/, jint /*y*/, jint /*delay*/) {}
  // An end-of-level text line, y from the view's centre, shown after delay steps.
  virtual void text(java_lang_String* /*text*/, java_lang_String* /*style*/, jint /*y*/, jint /*delay*/) {}
  // The level starts afresh: every emitter stops.
  virtual void stopEffects() {}
  virtual void stepEffects() {}
  // A quarter turn of the cave: the emitters follow it.
  virtual void mirrorEffects(jint /*columns*/) {}
  virtual void transposeEffects() {}

  // ---- graphics, screen and camera -------------------------------------------
  // The element graphics of every element in mask advance one tick.
  virtual void animate(jint /*mask*/) {}
  // Graphics slot 20 (the player) shows slot, mirrored, from its start when restart.
  virtual void playerAnimation(jint /*slot*/, jboolean /*mirrored*/, jboolean /*restart*/) {}
  // After a drawn step: the view is painted from the cells' redraw bits.
  virtual void redraw() {}
  virtual void centreCamera(jint /*cell*/) {}
  virtual void tickCamera() {}
  virtual jboolean cameraMoving() { return false; }
  virtual jint cameraX() { return 0; }
  virtual jint cameraY() { return 0; }
  virtual void mirrorCamera() {}
  virtual void transposeCamera() {}
  virtual jboolean fadeMoving() { return false; }
  virtual void fadeOut() {}
  // A level that starts behind a fade to black fades in.
  virtual void fadeIn() {}
  virtual void tickFade() {}
  // A turn begins (the screen takes its picture of the cave before the level
  // turns it), then runs one frame per step.
  virtual void beginTurn(jboolean /*counterClockwise*/) {}
  virtual void turnFrame(jint /*rotation*/, jboolean /*drawn*/) {}
  virtual void turnEnded() {}

  // ---- the rest of the game ---------------------------------------------------
  virtual void hostReact(jint /*animation*/) {}
  virtual void closeHint() {}
  virtual void hideTip() {}
  virtual void lowTimeWarning(jboolean /*on*/) {}
  // The player moved into cell (moving), or tried to move into it; at its
  // spawn cell 0, which only whole-cave triggers cover.
  virtual void tellHintsCell(jint /*cell*/, jboolean /*moving*/) {}
  // The player's step asks for the hint it was told to show: the steps its
  // input pauses, 0 when none shows, -1 to ask again at the next step.
  virtual jint showRequestedHint(jboolean /*manual*/) { return 0; }
  virtual void collectPulse() {}
  virtual void tickCursor() {}

  static kavrel_CaveHooks* silent();
};
