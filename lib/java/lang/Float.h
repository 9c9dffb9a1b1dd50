// Boxed float; its text is that of its double value.
#pragma once
#include <bit>

#include "lib/java/lang/Number.h"

class java_lang_Float : public java_lang_Number {
  J_CLASS(java_lang_Float)

public:
  explicit java_lang_Float(jfloat value) : value(value) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return std::bit_cast<jint>(value); }
  java_lang_String* toString() override;
  jint intValue() override { return jDoubleToInt(value); }
  virtual jfloat floatValue() { return value; }

  static java_lang_Float* valueOf(java_lang_String* s);

  static constexpr jfloat POSITIVE_INFINITY = std::bit_cast<jfloat>(uint32_t(0x7F800000));
  static constexpr jfloat NEGATIVE_INFINITY = std::bit_cast<jfloat>(uint32_t(0xFF800000));
  static constexpr jfloat NaN = std::bit_cast<jfloat>(uint32_t(0x7FC00000));

  static java_lang_Class* TYPE;
  static void clinit();

  jfloat value;
};
