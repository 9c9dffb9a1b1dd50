// The host character beside the play field: it idles, blinks now and then,
// fidgets less often and plays the reactions the game asks for. Its poses
// come in three groups (standing, sword drawn, hat off); moving between
// groups plays the transition animation first.
//
// It draws from a generator of its own, never the game's: the cave's draws
// (and so a demo's replay) stay the same whatever the host does.
#pragma once
#include "game/kavrel/GameComponent.h"

class gui_GC;
class rt_image_Image;

class kavrel_Rovan : public kavrel_GameComponent {
  J_CLASS(kavrel_Rovan)

public:
  static constexpr jint animationCount = 20;
  enum Animation : jint {
    blink = 0, idle = 1, wait1 = 2, dead = 6, victory = 7, scratch = 8, sword = 9, swordOn = 10, swordOff = 11,
    head = 12, bow = 13, clap = 14, flag = 15, hatOn = 16, hatOff = 17, scratch2 = 18, hat = 19
  };
  static constexpr jint tickMs = 20;

  kavrel_Rovan() = default;

  // On child 159 of the game's overlay; the animations from
  // "%G/rovan.anm<name>" (a missing one shows nothing and ends at once).
  void init(sp_Game* owner, jlong seed);
  void startAnimation(jint n);
  // Every root tick.
  void tick();
  // The level completed: a bow, a clap or the victory pose.
  void react();
  // Asks for animation n next, unless it is playing now.
  void request(jint n);
  void paint(gui_GC* gc);

  static jint groupOf(jint n) { return n <= swordOn ? 0 : n <= hatOn ? 1 : 2; }
  static java_lang_String* nameOf(jint n);

  jArray<rt_image_Image*>* animations = nullptr;
  jint blinkWait = 0;
  jint fidgetWait = 0;
  jint frameTime = 0;
  jint current = -1;
  jint next = -1;
  jint group = 0;
  jint frame = 0;

private:
  rt_image_Image* image() { return current >= 0 ? animations->data[current] : nullptr; }
  jint frameDuration(jint index);
  jboolean advanceFrames();
  void chooseAfterEnd();
  void startRequest();
  void repaint();
};
