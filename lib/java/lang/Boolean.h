// Boxed boolean.
#pragma once
#include "runtime/J.h"

class java_lang_Boolean : public java_lang_Object {
  J_CLASS(java_lang_Boolean)

public:
  explicit java_lang_Boolean(jboolean value) : value(value) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return value ? 1231 : 1237; }
  java_lang_String* toString() override { return value ? "true"_j : "false"_j; }

  static java_lang_Class* TYPE;
  static java_lang_Boolean* TRUE;
  static java_lang_Boolean* FALSE;
  static void clinit();

  jboolean value;
};
