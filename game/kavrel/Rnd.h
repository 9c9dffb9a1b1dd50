// The game's one random generator. The cave, the player and the particles
// draw from it in a fixed order, so a demo replays a game from its seed.
#pragma once
#include "lib/util/Rnd.h"

class kavrel_Rnd : public util_Rnd {
  J_CLASS(kavrel_Rnd)

public:
  kavrel_Rnd() = default;

  // A seed from the clock: the milliseconds scrambled with the multiplier.
  void seedFromClock(jlong millis) { seed = (millis ^ multiplier) & mask; }
  // A recorded seed, taken as it is (48 bits kept).
  void setSeed(jlong recorded) { seed = recorded & mask; }
};
