// Loudness as attenuation steps of 0.75 dB (a factor of 2^-1/8 per step):
// 0 is full level, 64 and more is silent. Every sound source derives from
// this class, which owns the one gain table all mixing looks sums up in.
#pragma once
#include "runtime/J.h"

class audio_Attenuation : public java_lang_Object {
  J_RECORD(audio_Attenuation)
public:
  static constexpr jint silent = 64;

  // Gains in 16.16 fixed point for attenuations 0 .. 63; entry 64 is 0.
  static jintArray* attenuationGains;

  // The smallest attenuation whose gain does not exceed gain16 (64 below
  // the quietest audible gain).
  static jint gainToAttenuation(jint gain16);

  static void clinit();

protected:
  audio_Attenuation() = default;
};
