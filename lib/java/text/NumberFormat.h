// The base of the number formats: the digit-count settings (held in 8 bits,
// so clamped to 0..127) and the factory of the default formats.
#pragma once
#include "lib/java/lang/Number.h"
#include "lib/java/text/FieldPosition.h"
#include "lib/java/text/Format.h"
#include "lib/java/text/ParsePosition.h"

class java_text_NumberFormat : public java_text_Format {
  J_RECORD(java_text_NumberFormat)

public:
  static constexpr jint NUMBER = 0;
  static constexpr jint CURRENCY = 1;
  static constexpr jint PERCENT = 2;
  static constexpr jint INTEGER_FIELD = 0;
  static constexpr jint FRACTION_FIELD = 1;

  // A java_lang_Long or java_lang_Double, or null when the text does not
  // parse (pos unchanged).
  virtual java_lang_Number* parse(java_lang_String* text, java_text_ParsePosition* pos) = 0;
  virtual java_lang_StringBuffer* format(jlong number, java_lang_StringBuffer* toAppendTo,
                                         java_text_FieldPosition* pos) = 0;
  virtual java_lang_StringBuffer* format(jdouble number, java_lang_StringBuffer* toAppendTo,
                                         java_text_FieldPosition* pos) = 0;

  java_lang_String* format(jlong number);
  java_lang_String* format(jdouble number);

  // A new format of the default pattern for choice (NUMBER, CURRENCY,
  // PERCENT).
  static java_text_NumberFormat* getInstance(jint choice);

  jboolean isGroupingUsed() { return groupingUsed; }
  void setGroupingUsed(jboolean value) { groupingUsed = value; }
  jint getMaximumIntegerDigits() { return maximumIntegerDigits; }
  jint getMinimumIntegerDigits() { return minimumIntegerDigits; }
  jint getMaximumFractionDigits() { return maximumFractionDigits; }
  jint getMinimumFractionDigits() { return minimumFractionDigits; }
  void setMaximumIntegerDigits(jint n);
  void setMinimumIntegerDigits(jint n);
  void setMaximumFractionDigits(jint n);
  void setMinimumFractionDigits(jint n);
  jboolean isParseIntegerOnly() { return parseIntegerOnly; }
  void setParseIntegerOnly(jboolean value) { parseIntegerOnly = value; }

  jboolean groupingUsed = true;
  jbyte maximumIntegerDigits = 40;
  jbyte minimumIntegerDigits = 1;
  jbyte maximumFractionDigits = 3;
  jbyte minimumFractionDigits = 0;
  jboolean parseIntegerOnly = false;

  static jStringArray* defaultPatterns;
  static void clinit();

protected:
  java_text_NumberFormat() = default;
};
