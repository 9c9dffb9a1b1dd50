// A language, country and variant. Only names: the text classes always use
// their English symbols.
#pragma once
#include "runtime/J.h"

class java_util_Locale : public java_lang_Object {
  J_CLASS(java_util_Locale)

public:
  java_util_Locale(java_lang_String* language, java_lang_String* country, java_lang_String* variant);
  java_util_Locale(java_lang_String* language, java_lang_String* country)
      : java_util_Locale(language, country, ""_j) {}

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override;
  java_lang_Object* clone() override { return java_lang_Object::clone(); }

  java_lang_String* getLanguage() { return language; }
  java_lang_String* getCountry() { return country; }
  java_lang_String* getVariant() { return variant; }

  static java_util_Locale* getDefault() { return defaultLocale; }

  java_lang_String* language;
  java_lang_String* country;
  java_lang_String* variant;
  jint hashCodeCache = -1;

  static java_util_Locale* ENGLISH;
  static java_util_Locale* US;
  static java_util_Locale* defaultLocale;
  static void clinit();

private:
  static java_lang_String* upperCase(java_lang_String* s);
  static java_lang_String* systemProperty(java_lang_String* key);
};
