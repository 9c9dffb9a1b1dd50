// Calendar fields of a time in a time zone, and the way back from fields to
// a time. Every calendar is lenient: out-of-range fields carry into their
// neighbours. Weeks start on Sunday and one day is enough for a first week.
#pragma once
#include "lib/java/util/Date.h"
#include "lib/java/util/TimeZone.h"

class java_util_Locale;

class java_util_Calendar : public java_lang_Object {
  J_RECORD(java_util_Calendar)

public:
  static constexpr jint ERA = 0;
  static constexpr jint YEAR = 1;
  static constexpr jint MONTH = 2;
  static constexpr jint WEEK_OF_YEAR = 3;
  static constexpr jint WEEK_OF_MONTH = 4;
  static constexpr jint DAY_OF_MONTH = 5;
  static constexpr jint DATE = 5;
  static constexpr jint DAY_OF_YEAR = 6;
  static constexpr jint DAY_OF_WEEK = 7;
  static constexpr jint DAY_OF_WEEK_IN_MONTH = 8;
  static constexpr jint AM_PM = 9;
  static constexpr jint HOUR = 10;
  static constexpr jint HOUR_OF_DAY = 11;
  static constexpr jint MINUTE = 12;
  static constexpr jint SECOND = 13;
  static constexpr jint MILLISECOND = 14;
  static constexpr jint ZONE_OFFSET = 15;
  static constexpr jint DST_OFFSET = 16;
  static constexpr jint FIELD_COUNT = 17;

  jboolean equals(java_lang_Object* other) override;
  java_lang_String* toString() override;
  java_lang_Object* clone() override;

  virtual void computeTime() = 0;
  virtual void computeFields() = 0;
  virtual void add(jint field, jint amount) = 0;
  virtual jint getMaximum(jint field) = 0;
  virtual jint getLeastMaximum(jint field) = 0;
  virtual jint getMinimum(jint field) = 0;

  // A Gregorian calendar at now in the default zone and locale.
  static java_util_Calendar* getInstance();
  static java_util_Calendar* getInstance(java_util_TimeZone* zone, java_util_Locale* locale);

  jint get(jint field);
  void set(jint field, jint value);
  void set(jint year, jint month, jint day) {
    set(YEAR, year);
    set(MONTH, month);
    set(DAY_OF_MONTH, day);
  }
  void setTimeInMillis(jlong millis);
  jlong getTimeInMillis();
  void setTime(java_util_Date* date) { setTimeInMillis(date->getTime()); }
  java_util_Date* getTime();
  void complete();
  void clear();
  jboolean isSet(jint field) { return isSetFlags->data[field]; }

  jboolean lenient = true;
  java_util_TimeZone* zone;
  jint nextStamp = 2;
  jintArray* fields;
  jbooleanArray* isSetFlags;
  jintArray* stamp;

  // The time and which of time and fields are valid.
  jlong time = 0;
  jboolean isTimeSet = false;
  jboolean areFieldsSet = false;
  jboolean areAllFieldsSet = false;

protected:
  explicit java_util_Calendar(java_util_TimeZone* zone);

  // The time, computed from the fields first when they changed.
  jlong timeForComparison();
};
