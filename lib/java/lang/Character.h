// Character tests and case mapping of UTF-16 units, through the attribute
// tables of the runtime.
#pragma once
#include "runtime/CharAttributes.h"
#include "runtime/J.h"

class java_lang_Character : public java_lang_Object {
  J_RECORD(java_lang_Character)

public:
  static constexpr jint MIN_RADIX = 2;
  static constexpr jint MAX_RADIX = 36;
  static constexpr jbyte DECIMAL_DIGIT_NUMBER = 9;

  static jboolean isDigit(jchar ch) { return jCharType(ch) == DECIMAL_DIGIT_NUMBER; }
  // The digit value of ch in radix, or -1 (also for a radix outside 2 to 36).
  static jint digit(jchar ch, jint radix);
  static jchar toLowerCase(jchar ch) { return jCharLowerCase(ch); }
  static jchar toUpperCase(jchar ch) { return jCharUpperCase(ch); }
};
