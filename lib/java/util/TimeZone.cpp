#include "lib/java/util/TimeZone.h"

#include "lib/java/lang/System.h"
#include "lib/java/util/Hashtable.h"
#include "lib/java/util/ZoneTable.h"

J_DEFINE_CLASS(java_util_TimeZone, java_lang_Object, java_util_TimeZone::clinit)

java_util_TimeZone* java_util_TimeZone::defaultZone;
java_util_Hashtable* java_util_TimeZone::aliases;

void java_util_TimeZone::clinit() {
  jStringArray* pairs = jArrayOf<java_lang_String*>(
      "GMT"_j, "Africa/Casablanca"_j, "ECT"_j, "Europe/Paris"_j, "EET"_j, "Africa/Cairo"_j,
      "EAT"_j, "Asia/Riyadh"_j, "MET"_j, "Asia/Tehran"_j, "NET"_j, "Asia/Yerevan"_j,
      "PLT"_j, "Asia/Karachi"_j, "IST"_j, "Asia/Calcutta"_j, "BST"_j, "Asia/Dacca"_j,
      "VST"_j, "Asia/Bangkok"_j, "CTT"_j, "Asia/Shanghai"_j, "JST"_j, "Asia/Tokyo"_j,
      "ACT"_j, "Australia/Darwin"_j, "AET"_j, "Australia/Sydney"_j, "SST"_j, "Pacific/Guadalcanal"_j,
      "NST"_j, "Pacific/Fiji"_j, "MIT"_j, "Pacific/Apia"_j, "HST"_j, "Pacific/Honolulu"_j,
      "AST"_j, "America/Anchorage"_j, "PST"_j, "America/Los_Angeles"_j, "MST"_j, "America/Denver"_j,
      "CST"_j, "America/Chicago"_j, "EST"_j, "America/New_York"_j, "PRT"_j, "America/Caracas"_j,
      "CNT"_j, "America/St_Johns"_j, "AGT"_j, "America/Buenos_Aires"_j, "BET"_j, "America/Sao_Paulo"_j,
      "CAT"_j, "Atlantic/Cape_Verde"_j, "America/Costa_Rica"_j, "America/Chicago"_j,
      "Asia/Beirut"_j, "Europe/Istanbul"_j, "Africa/Johannesburg"_j, "Africa/Cairo"_j,
      "Asia/Jerusalem"_j, "Europe/Istanbul"_j, "Europe/Moscow"_j, "Asia/Riyadh"_j,
      "Asia/Vladivostok"_j, "Australia/Sydney"_j, "Australia/Hobart"_j, "Australia/Sydney"_j);
  aliases = jnew<java_util_Hashtable>(35, 0.75f);
  for (jint i = 0; i < pairs->length; i += 2) aliases->put(pairs->data[i], pairs->data[i + 1]);
}

java_util_TimeZone* java_util_TimeZone::getTimeZone(java_lang_String* id) {
  java_util_SimpleTimeZone* zone = id->count <= 3 ? java_util_ZoneTable::find(id) : nullptr;
  if (zone == nullptr) zone = java_util_ZoneTable::find("GMT"_j);
  return static_cast<java_util_TimeZone*>(zone->clone());
}

// The system sets none of the properties read here, so the defaults hold.
java_lang_String* java_util_TimeZone::systemProperty(java_lang_String* key) {
  jInitClass(&java_lang_System::classRecord);
  return java_lang_System::getProperty(key);
}

// The alias table and the short-identifier pairs do not agree everywhere:
// "EET" leads to Cairo, whose first short identifier is "ART".
java_lang_String* java_util_TimeZone::defaultZoneId() {
  java_lang_String* id = systemProperty("user.timezone"_j);
  if (id == nullptr) id = "GMT"_j;
  auto* alias = static_cast<java_lang_String*>(aliases->get(id));
  if (alias != nullptr) id = alias;
  java_lang_String* shortId = java_util_ZoneTable::shortIdOf(id);
  return shortId != nullptr ? shortId : id;
}

java_util_TimeZone* java_util_TimeZone::getDefault() {
  if (defaultZone == nullptr) defaultZone = getTimeZone(defaultZoneId());
  return static_cast<java_util_TimeZone*>(defaultZone->clone());
}
