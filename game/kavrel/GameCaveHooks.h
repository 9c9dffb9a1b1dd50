// The hooks of the played game: what the cave rules ask goes to the level's
// screen, camera, element graphics and particles, to the sound set and to
// the game shell. Each part may be missing (a level loaded before the
// screen exists, a game without sounds); its requests then do nothing.
//
// Nothing here changes the cave or draws from the game's generator: the
// particles and the exit variations draw from the level's cosmetic one.
//
// A collected object; the game holds it, so that the level's pointer to its
// hooks part stays valid.
#pragma once
#include "game/kavrel/CaveHooks.h"

class kavrel_Game;
class kavrel_Level;
class kavrel_Sounds;

class kavrel_GameCaveHooks : public java_lang_Object, public kavrel_CaveHooks {
  J_CLASS(kavrel_GameCaveHooks)

public:
  kavrel_GameCaveHooks(kavrel_Level* level, kavrel_Sounds* sounds, kavrel_Game* game)
      : level(level), sounds(sounds), game(game) {}

  void sound(jint slot, jint busySteps) override;
  void stopSound(jint slot) override;
  void stopAllSounds() override;
  void tickSounds() override;

  void effect(java_lang_String* name, jint cell, jint direction, jboolean followMove) override;
  void number(jint cell, jint value) override;
  void label(java_lang_String* key, java_lang_String* style, jint y, jint delay) override;
  void text(java_lang_String* text, java_lang_String* style, jint y, jint delay) override;
  void stepEffects() override;
  void mirrorEffects(jint columns) override;
  void transposeEffects() override;

  void animate(jint mask) override;
  void playerAnimation(jint slot, jboolean mirrored, jboolean restart) override;
  void redraw() override;
  void centreCamera(jint cell) override;
  void tickCamera() override;
  jboolean cameraMoving() override;
  jint cameraX() override;
  jint cameraY() override;
  void mirrorCamera() override;
  void transposeCamera() override;
  jboolean fadeMoving() override;
  void fadeOut() override;
  void fadeIn() override;
  void tickFade() override;
  void beginTurn(jboolean counterClockwise) override;
  void turnFrame(jint rotation, jboolean drawn) override;
  void turnEnded() override;

  void hostReact(jint animation) override;
  void closeHint() override;
  void tellHintsCell(jint cell, jboolean moving) override;
  jint showRequestedHint(jboolean manual) override;
  void hideTip() override;
  void lowTimeWarning(jboolean on) override;
  void collectPulse() override;

  kavrel_Level* level;
  kavrel_Sounds* sounds;
  kavrel_Game* game;
  // Set by beginTurn: the first frame after the cave turned captures the
  // turned picture (clockwise on screen unless counterClockwise).
  jboolean turnPending = false;
  jboolean turnCounterClockwise = false;

private:
  jint styleIndex(java_lang_String* style);
};
