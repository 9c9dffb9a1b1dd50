// The 48-bit linear congruential generator of the classic class library;
// with the same seed it draws the same numbers.
#pragma once
#include "runtime/J.h"

class java_util_Random : public java_lang_Object {
  J_CLASS(java_util_Random)

public:
  explicit java_util_Random(jlong seed) : seed((seed ^ kMultiplier) & kMask), nextNextGaussian(0) {}

  // The top `bits` bits of the next 48-bit state.
  jint next(jint bits);
  // A double in [0, 1) from 53 random bits.
  jdouble nextDouble();

  jlong seed;
  // Kept for the classic layout; nothing reads it.
  jdouble nextNextGaussian;

private:
  static constexpr jlong kMultiplier = 0x5DEECE66DLL;
  static constexpr jlong kAddend = 0xBLL;
  static constexpr jlong kMask = (jlong(1) << 48) - 1;
};
