// The base of the date formats: a calendar to break dates into fields and a
// number format for the numeric fields.
#pragma once
#include "lib/java/text/FieldPosition.h"
#include "lib/java/text/Format.h"
#include "lib/java/text/NumberFormat.h"
#include "lib/java/text/ParsePosition.h"
#include "lib/java/util/Calendar.h"

class java_text_DateFormat : public java_text_Format {
  J_RECORD(java_text_DateFormat)

public:
  jboolean equals(java_lang_Object* other) override;
  java_lang_Object* clone() override;

  // The date, or null when the text does not parse (pos unchanged).
  virtual java_util_Date* parse(java_lang_String* text, java_text_ParsePosition* pos) = 0;
  virtual java_lang_StringBuffer* format(java_util_Date* date, java_lang_StringBuffer* toAppendTo,
                                         java_text_FieldPosition* pos) = 0;

  java_lang_String* format(java_util_Date* date);

  java_util_Calendar* calendar = nullptr;
  java_text_NumberFormat* numberFormat = nullptr;

protected:
  java_text_DateFormat() = default;
};
