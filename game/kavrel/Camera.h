// Which part of the cave is in view: the 600 x 600 view's top-left corner in
// level pixels, following a target (the player's cell centred) with a dead
// zone of 105 pixels and a glide of 10 steps, or, with the options' direct
// follow, at most 24 pixels a step.
#pragma once
#include "game/kavrel/GameComponent.h"

class kavrel_Level;

class kavrel_Camera : public kavrel_GameComponent {
  J_CLASS(kavrel_Camera)

public:
  static constexpr jint view = 600;
  static constexpr jint deadZone = 105;
  static constexpr jint maxSpeed = 24;
  static constexpr jint glideLength = 10;

  explicit kavrel_Camera(kavrel_Level* level);

  // The cell's centre (with its mover's offset) in the middle of the view.
  void centreOn(jint index);
  void setPosition(jint x, jint y);
  void tick();
  // The largest view position for a cave of this size word.
  void setSize(jint sizeWord);
  // sign(excess) * min(max(speed * min(|excess|, range) / range, 1), |excess|)
  static jint approach(jint excess, jint speed, jint range);

  kavrel_Level* level;
  jint targetX, targetY;
  jint glideX, glideY, glideSteps;
  jboolean glideExact;
  jint maxX, maxY;
  jint x, y;
  jboolean moving, resetNeeded, centreExactly;
  // The options dialog's direct-follow flag; the game sets it.
  jboolean directFollow;

private:
  jint excessOf(jint target, jint position, jint max, jint zone);
  void glide();
  jint glideAxis(jint* glideTarget, jint target, jint position, jint max);
};
