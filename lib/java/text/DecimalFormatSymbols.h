// The fixed English symbols of the number formats.
#pragma once
#include "runtime/J.h"

class java_text_DecimalFormatSymbols : public java_lang_Object {
  J_CLASS(java_text_DecimalFormatSymbols)

public:
  static constexpr jchar zeroDigit = u'0';
  static constexpr jchar groupingSeparator = u',';
  static constexpr jchar decimalSeparator = u'.';
  static constexpr jchar perMill = u'\u2030';
  static constexpr jchar percent = u'%';
  static constexpr jchar digit = u'#';
  static constexpr jchar patternSeparator = u';';
  static constexpr jchar minusSign = u'-';
  static constexpr jchar infinity = u'\u221E';
  static constexpr jchar notANumber = u'\uFFFD';
  static constexpr jchar currencySign = u'\u00A4';
  static constexpr jchar exponential = u'E';

  java_text_DecimalFormatSymbols() = default;

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return 67386; }
  java_lang_Object* clone() override { return java_lang_Object::clone(); }
};
