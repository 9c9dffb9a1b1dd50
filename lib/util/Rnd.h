// The 48-bit linear congruential generator of the game, with a draw bounded
// by a 16-bit sample. Demos replay a game from its seed, so every draw must
// stay exactly as it is: next() is the classic 48-bit generator, and
// nextInt(n) for powers of two up to 65536 equals the classic library's.
#pragma once
#include "runtime/J.h"

class util_Rnd : public java_lang_Object {
  J_CLASS(util_Rnd)

public:
  static constexpr jlong multiplier = 0x5DEECE66DLL;
  static constexpr jlong addend = 0xBLL;
  static constexpr jlong mask = (jlong(1) << 48) - 1;

  // The subclass (or a demo) sets the first seed.
  util_Rnd() : seed(0) {}

  // Steps the state; the top `bits` bits of the 48-bit state.
  jint next(jint bits);
  // A value in [0, n) from one 16-bit sample (more only for rejection);
  // above 65536 it takes at most 65536 distinct values.
  jint nextInt(jint n);

  // The 48-bit state.
  jlong seed;
};
