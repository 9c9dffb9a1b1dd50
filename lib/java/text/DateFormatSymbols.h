// The English names of eras, months, weekdays and the AM/PM markers, shared
// by every instance, and the one zone-string row.
#pragma once
#include "runtime/J.h"

class java_text_DateFormatSymbols : public java_lang_Object {
  J_CLASS(java_text_DateFormatSymbols)

public:
  java_text_DateFormatSymbols() = default;

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_Object* clone() override { return java_lang_Object::clone(); }

  // The zone-string row whose zone ID equals id without regard to case, or
  // -1.
  jint getZoneIndex(java_lang_String* id);

  static jStringArray* eras;
  static jStringArray* months;
  static jStringArray* shortMonths;
  static jStringArray* weekdays;
  static jStringArray* shortWeekdays;
  static jStringArray* ampms;
  // Rows of: zone ID, long and short standard name, long and short daylight
  // name.
  static jArray<jStringArray*>* zoneStrings;
  static java_lang_String* patternChars;
  static void clinit();
};
