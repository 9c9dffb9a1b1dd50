// A sound source that renders itself into the mixer's int buffer: decoded
// samples or a play list.
#pragma once
#include "audio/Attenuation.h"

class audio_Audiable : public audio_Attenuation {
  J_RECORD(audio_Audiable)
public:
  // Renders from sample `position` into buffer[from ..], storing (add false)
  // or adding, scaled by the attenuation (below 64). Returns the position
  // after the last sample; a source that is not looping and ends inside the
  // buffer returns ~i, i being the last slot it wrote.
  virtual jint mix(jintArray* buffer, jint from, jint position, jint attenuation, jboolean loop,
                   jboolean add) = 0;
  // Advances count samples without output; negative when a source that is
  // not looping has ended.
  virtual jint skip(jint count, jint position, jboolean loop) = 0;

protected:
  audio_Audiable() = default;
};

J_DECLARE_ARRAY(audio_Audiable*);
