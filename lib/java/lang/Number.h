// The abstract base of the boxed numbers, and the floating-point to int
// conversion they share with Math.
#pragma once
#include <cmath>

#include "runtime/J.h"

class java_lang_Number : public java_lang_Object {
  J_RECORD(java_lang_Number)

public:
  virtual jint intValue() = 0;
};

// (int) d as the classic virtual machine converts it: truncation towards 0,
// NaN gives 0 and values outside the int range give its nearest end. A plain
// C++ conversion of such values is undefined.
inline jint jDoubleToInt(jdouble d) {
  if (std::isnan(d)) return 0;
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return jint(-2147483647 - 1);
  return jint(d);
}
