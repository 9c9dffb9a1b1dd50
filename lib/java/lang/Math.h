// The few operations of Math that the system uses.
#pragma once
#include "runtime/J.h"

class java_util_Random;

class java_lang_Math : public java_lang_Object {
  J_RECORD(java_lang_Math)

public:
  // (int) floor(x + 0.5), computed in double precision.
  static jint round(jfloat x);
  // NaN when a is NaN, +0 of two zeros, else the larger.
  static jfloat max(jfloat a, jfloat b);
  // The next value of a generator seeded with the clock on first use.
  static jdouble random();

  static java_util_Random* randomNumberGenerator;
};
