// The decimal digits of a number between the number formats and the
// numbers: up to 19 digit characters and the position of the decimal point
// relative to the first digit (0.00123 is "123" with decimalAt -2).
#pragma once
#include "runtime/J.h"

class java_text_DigitList : public java_lang_Object {
  J_CLASS(java_text_DigitList)

public:
  static constexpr jint MAX_COUNT = 19;

  java_text_DigitList();

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override;

  // The digits of |value|, rounded to maximumDigits when that is above 0.
  void set(jlong value, jint maximumDigits);
  // The digits of |value| as the shortest double text gives them, rounded
  // to maximumDigits fraction digits (fixedPoint) or significant digits.
  void set(jdouble value, jint maximumDigits, jboolean fixedPoint);
  jlong getLong();
  jdouble getDouble();
  jboolean fitsIntoLong(jboolean isPositive);
  jboolean isZero();

  // Appends one digit character while there is room.
  void append(jchar digit);

  jint decimalAt = 0;
  jint count = 0;
  jbyteArray* digits;

  // The 19 digits of the magnitude of the smallest long.
  static jbyteArray* LONG_MIN_REP;
  static void clinit();

private:
  void dropTrailingZeros();
  void round(jint position);
  bool shouldRoundUp(jint position);
  bool isLongMinimum();
};
