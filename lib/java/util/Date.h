// A point in time: milliseconds since 1970-01-01 00:00:00 UTC.
#pragma once
#include "runtime/J.h"

class java_text_SimpleDateFormat;

class java_util_Date : public java_lang_Object {
  J_CLASS(java_util_Date)

public:
  // Now.
  java_util_Date();
  explicit java_util_Date(jlong time) : time(time) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return jint(time) ^ jint(time >> 32); }
  // "EEE MMM dd HH:mm:ss zzz yyyy" in the default zone.
  java_lang_String* toString() override;

  jlong getTime() { return time; }
  jboolean before(java_util_Date* when) { return time < when->time; }

  jlong time;

  // The formatter of toString, made on first use.
  static java_text_SimpleDateFormat* formatter;
};
