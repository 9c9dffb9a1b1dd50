// A time zone with one yearly daylight saving period, given by a start and
// an end rule in the classic encoding (day of month; n-th weekday of the
// month, counted from the end when negative; first weekday on or after a
// day; last weekday on or before a day).
#pragma once
#include "lib/java/util/TimeZone.h"

class java_util_SimpleTimeZone : public java_util_TimeZone {
  J_CLASS(java_util_SimpleTimeZone)

public:
  // Rule modes.
  static constexpr jint DOM_MODE = 1;
  static constexpr jint DOW_IN_MONTH_MODE = 2;
  static constexpr jint DOW_GE_DOM_MODE = 3;
  static constexpr jint DOW_LE_DOM_MODE = 4;

  // A zone without daylight saving.
  java_util_SimpleTimeZone(jint rawOffset, java_lang_String* id);
  // A zone with rules; the start time is standard time, the end time wall
  // (daylight) time, both in ms after local midnight.
  java_util_SimpleTimeZone(jint rawOffset, java_lang_String* id, jint startMonth, jint startDay,
                           jint startDayOfWeek, jint startTime, jint endMonth, jint endDay,
                           jint endDayOfWeek, jint endTime);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override;
  java_lang_Object* clone() override;

  jint getRawOffset() override { return rawOffset; }
  jboolean useDaylightTime() override { return useDaylight; }
  jint getOffset(jint era, jint year, jint month, jint day, jint dayOfWeek, jint millis) override;

  jint startMonth = 0, startDay = 0, startDayOfWeek = 0, startTime = 0;
  jint endMonth = 0, endDay = 0, endDayOfWeek = 0, endTime = 0;
  jint startYear = 0;
  jint rawOffset = 0;
  jboolean useDaylight = false;
  jbyteArray* monthLength = nullptr;
  jint startMode = 0, endMode = 0;
  jint dstSavings = 3600000;

  static jbyteArray* staticMonthLength;
  static jbyteArray* staticLeapMonthLength;
  static void clinit();

private:
  void decodeStartRule();
  void decodeEndRule();
  // Decodes one rule in place; which names the rule in the messages.
  void decodeRule(const char* which, jint month, jint& day, jint& dayOfWeek, jint time, jint& mode);
  jint compareToRule(jint month, jint day, jint dayOfWeek, jint millis, jint ruleMonth,
                     jint ruleMode, jint ruleDayOfWeek, jint ruleDay, jint ruleTime);
};

J_DECLARE_ARRAY(java_util_SimpleTimeZone*);
