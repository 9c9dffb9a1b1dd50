// Boxed int, and the conversions between ints and text.
#pragma once
#include "lib/java/lang/Number.h"

class java_lang_Integer : public java_lang_Number {
  J_CLASS(java_lang_Integer)

public:
  explicit java_lang_Integer(jint value) : value(value) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return value; }
  java_lang_String* toString() override { return toString(value); }
  jint intValue() override { return value; }

  // Decimal text, "-" in front of negative numbers.
  static java_lang_String* toString(jint i);
  // The digits of value taken as unsigned in radix 1 << shift, lower case.
  static java_lang_String* toUnsignedString(jint value, jint shift);
  // An optional '-' and one or more digits of the radix; nothing else.
  static jint parseInt(java_lang_String* s, jint radix);
  static java_lang_Integer* valueOf(java_lang_String* s);

  static constexpr jint MIN_VALUE = jint(-2147483647 - 1);
  static constexpr jint MAX_VALUE = 2147483647;

  // The digits as constant text, for conversions that may run before the
  // class initialiser (in other classes' initialisers).
  static constexpr char digitText[] = "0123456789abcdefghijklmnopqrstuvwxyz";

  static java_lang_Class* TYPE;
  // digitText as a char[].
  static jcharArray* digits;
  // The tens and the ones digit of 0 to 99.
  static jcharArray* DigitTens;
  static jcharArray* DigitOnes;

  static void clinit();

  jint value;

  // The radix checks and the messages that parseInt and parseLong share.
  static void checkRadix(java_lang_String* s, jint radix);
  [[noreturn]] static void throwFormatError(java_lang_String* s);
};
