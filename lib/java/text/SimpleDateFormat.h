// Formats and parses dates by a pattern of letters (the letters of
// "GyMdkHmsSEDFwWahKz"), with quoted text between quotes and "''" for one
// quote. Names are English; a zone without a name prints as GMT+hh:mm.
#pragma once
#include "lib/java/text/DateFormat.h"
#include "lib/java/text/DateFormatSymbols.h"
#include "lib/java/util/Locale.h"

class java_text_SimpleDateFormat : public java_text_DateFormat {
  J_CLASS(java_text_SimpleDateFormat)

public:
  // The pattern is not checked here; a bad letter throws when formatting.
  java_text_SimpleDateFormat(java_lang_String* pattern, java_util_Locale* locale);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return pattern->hashCode(); }

  java_util_Date* parse(java_lang_String* text, java_text_ParsePosition* pos) override;
  java_lang_StringBuffer* format(java_util_Date* date, java_lang_StringBuffer* toAppendTo,
                                 java_text_FieldPosition* pos) override;
  using java_text_DateFormat::format;

  java_lang_String* pattern;
  java_text_DateFormatSymbols* formatData;
  java_util_Date* defaultCenturyStart;
  jint defaultCenturyStartYear;

private:
  void subFormat(jchar letter, jint count, java_lang_StringBuffer* out, java_text_FieldPosition* pos);
  void appendNumber(java_lang_StringBuffer* out, jint value, jint minDigits, jint maxDigits);
  void appendZone(java_lang_StringBuffer* out, jint count);
  jint subParse(java_lang_String* text, jint start, jchar letter, jint count, bool obeyCount,
                bool& ambiguousYear);
  jint parseNumber(java_lang_String* text, jint start, jint count, bool obeyCount, jint& value);
  jint matchName(java_lang_String* text, jint start, jint field, jStringArray* names, jStringArray* shortNames);
  jint parseZone(java_lang_String* text, jint start);
  jint parseZoneSignedOffset(java_lang_String* text, jint start, bool allowColon);
  void setZoneFromOffset(jint offset, bool signForm);
};
