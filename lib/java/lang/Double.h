// Boxed double, and the conversions between doubles and text. Text is
// written with the C format "%.16g" and read as the C conversion "%lg" reads
// decimal numbers.
#pragma once
#include <bit>

#include "lib/java/lang/Number.h"

class java_lang_Double : public java_lang_Number {
  J_CLASS(java_lang_Double)

public:
  explicit java_lang_Double(jdouble value) : value(value) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override { return toString(value); }
  jint intValue() override { return jDoubleToInt(value); }
  virtual jdouble doubleValue() { return value; }

  // At most 16 significant digits, no trailing zeros, the exponent form
  // below 1e-4 and from 1e16.
  static java_lang_String* toString(jdouble d);
  // Skips leading white space and reads the longest prefix of the form
  // [sign] digits [. digits] [e [sign] digits] (digits on at least one side
  // of the point); the rest is ignored. No number at all throws.
  static jdouble parseDouble(java_lang_String* s);
  static java_lang_Double* valueOf(java_lang_String* s);

  static constexpr jdouble POSITIVE_INFINITY = std::bit_cast<jdouble>(uint64_t(0x7FF0000000000000));
  static constexpr jdouble NEGATIVE_INFINITY = std::bit_cast<jdouble>(uint64_t(0xFFF0000000000000));
  static constexpr jdouble NaN = std::bit_cast<jdouble>(uint64_t(0x7FF8000000000000));

  static java_lang_Class* TYPE;
  static void clinit();

  jdouble value;
};
