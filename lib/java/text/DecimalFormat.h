// Formats and parses numbers by a pattern with fixed English symbols.
//
// Pattern: positive[;negative], each prefix, number part, suffix. The number
// part holds '#' (optional digit), '0' (required digit), ',' (grouping) and
// '.' (decimal separator); affixes copy text literally, quotes quote, '%'
// and U+2030 multiply by 100 and 1000, U+00A4 writes "$" ("USD" doubled).
// Only the affixes of the negative subpattern are used. There is no
// exponent notation in this syntax.
#pragma once
#include "lib/java/text/DecimalFormatSymbols.h"
#include "lib/java/text/DigitList.h"
#include "lib/java/text/NumberFormat.h"

class java_text_DecimalFormat : public java_text_NumberFormat {
  J_CLASS(java_text_DecimalFormat)

public:
  explicit java_text_DecimalFormat(java_lang_String* pattern);
  java_text_DecimalFormat(java_lang_String* pattern, java_text_DecimalFormatSymbols* symbols);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_Object* clone() override;

  java_lang_Number* parse(java_lang_String* text, java_text_ParsePosition* pos) override;
  java_lang_StringBuffer* format(jlong number, java_lang_StringBuffer* toAppendTo,
                                 java_text_FieldPosition* pos) override;
  java_lang_StringBuffer* format(jdouble number, java_lang_StringBuffer* toAppendTo,
                                 java_text_FieldPosition* pos) override;
  using java_text_NumberFormat::format;

  void applyPattern(java_lang_String* pattern);

  jboolean isDecimalSeparatorAlwaysShown() { return decimalSeparatorAlwaysShown; }
  void setDecimalSeparatorAlwaysShown(jboolean value) { decimalSeparatorAlwaysShown = value; }
  jint getMultiplier() { return multiplier; }
  jint getGroupingSize() { return groupingSize; }

  java_text_DigitList* digitList;
  java_lang_String* positivePrefix;
  java_lang_String* positiveSuffix;
  java_lang_String* negativePrefix;
  java_lang_String* negativeSuffix;
  jint multiplier = 1;
  jbyte groupingSize = 3;
  jboolean decimalSeparatorAlwaysShown = false;
  jboolean isCurrencyFormat = false;
  java_text_DecimalFormatSymbols* symbols;
  jboolean useExponentialNotation = false;
  jbyte minExponentDigits = 0;

private:
  java_lang_StringBuffer* subformat(java_lang_StringBuffer* result, java_text_FieldPosition* pos,
                                    bool isNegative, bool isInteger);
  void appendIntegerPart(java_lang_StringBuffer* result, java_text_FieldPosition* pos, jint& digitIndex);
  void appendFraction(java_lang_StringBuffer* result, java_text_FieldPosition* pos, bool isInteger,
                      jint& digitIndex);
  bool parseDigits(java_lang_String* text, jint& position);
  java_lang_Number* toNumber(bool isPositive);
};
