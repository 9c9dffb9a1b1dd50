// A string table with a chain of defaults, searched when the table itself
// lacks a key.
#pragma once
#include "lib/java/util/Hashtable.h"

class java_util_Properties : public java_util_Hashtable {
  J_CLASS(java_util_Properties)

public:
  java_util_Properties() : defaults(nullptr) {}
  explicit java_util_Properties(java_util_Properties* defaults) : defaults(defaults) {}

  // This table's value, else that of the nearest defaults that have one.
  java_lang_String* getProperty(java_lang_String* key);

  java_util_Properties* defaults;

  // "0123456789ABCDEF"
  static jcharArray* hexDigit;
  static void clinit();
};
