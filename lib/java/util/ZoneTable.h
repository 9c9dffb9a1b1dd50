// The fixed table of time zones: 35 zones under their long identifiers and
// 32 copies under three-letter identifiers, built by the class initialiser.
#pragma once
#include "lib/java/util/Hashtable.h"
#include "lib/java/util/SimpleTimeZone.h"

class java_util_ZoneTable : public java_lang_Object {
  J_RECORD(java_util_ZoneTable)

public:
  // The table's zone for id (not a copy), or null.
  static java_util_SimpleTimeZone* find(java_lang_String* id);

  // The short identifier of the first pair whose long identifier is id, or
  // null.
  static java_lang_String* shortIdOf(java_lang_String* id);

  // The 35 zones in table order.
  static jArray<java_util_SimpleTimeZone*>* zones;
  // Long and short identifiers to zones.
  static java_util_Hashtable* table;
  // Short identifier, long identifier, ... (32 pairs).
  static jStringArray* shortIds;
  static void clinit();
};
