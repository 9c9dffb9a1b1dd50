// Boxed long, and the conversions between longs and text.
#pragma once
#include "lib/java/lang/Number.h"

class java_lang_Long : public java_lang_Number {
  J_CLASS(java_lang_Long)

public:
  explicit java_lang_Long(jlong value) : value(value) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return jint(value ^ jlong(uint64_t(value) >> 32)); }
  java_lang_String* toString() override { return toString(value, 10); }
  jint intValue() override { return jint(value); }
  virtual jlong longValue() { return value; }

  // Lower-case digits, "-" for negative values; a radix outside 2 to 36
  // counts as 10.
  static java_lang_String* toString(jlong v, jint radix);
  // The rules and messages of Integer::parseInt, in 64 bits.
  static jlong parseLong(java_lang_String* s, jint radix);

  static constexpr jlong MIN_VALUE = jlong(-9223372036854775807LL - 1);
  static constexpr jlong MAX_VALUE = 9223372036854775807LL;

  static java_lang_Class* TYPE;
  static void clinit();

  jlong value;
};
