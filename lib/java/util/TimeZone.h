// A time zone: its offset from UTC and its daylight saving rules. Zones come
// from a fixed table reachable by three-letter identifiers only; every
// lookup hands out a clone, so callers may change their zone freely.
#pragma once
#include "runtime/J.h"

class java_util_Hashtable;

class java_util_TimeZone : public java_lang_Object {
  J_RECORD(java_util_TimeZone)

public:
  virtual jint getRawOffset() = 0;
  virtual jboolean useDaylightTime() = 0;
  // The total offset (raw plus daylight saving) at a local standard time.
  virtual jint getOffset(jint era, jint year, jint month, jint day, jint dayOfWeek, jint millis) = 0;

  // A clone of the table's zone for an identifier of at most 3 characters,
  // else (also for every long identifier) a clone of the zone "GMT".
  static java_util_TimeZone* getTimeZone(java_lang_String* id);
  // A clone of the default zone, chosen once from "user.timezone".
  static java_util_TimeZone* getDefault();

  java_lang_String* ID = nullptr;

  static java_util_TimeZone* defaultZone;
  static java_util_Hashtable* aliases;
  static void clinit();

protected:
  java_util_TimeZone() = default;

private:
  static java_lang_String* defaultZoneId();
  static java_lang_String* systemProperty(java_lang_String* key);
};
