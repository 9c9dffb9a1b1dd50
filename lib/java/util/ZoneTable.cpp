#include "lib/java/util/ZoneTable.h"

J_DEFINE_CLASS(java_util_ZoneTable, java_lang_Object, java_util_ZoneTable::clinit)

jArray<java_util_SimpleTimeZone*>* java_util_ZoneTable::zones;
java_util_Hashtable* java_util_ZoneTable::table;
jStringArray* java_util_ZoneTable::shortIds;

namespace {

constexpr jint HOUR = 3600000;
constexpr jint MINUTE = 60000;

using Zone = java_util_SimpleTimeZone;

Zone* plain(jint rawOffset, java_lang_String* id) { return jnew<Zone>(rawOffset, id); }

// Daylight saving from the start rule to the end rule, times in hours.
Zone* ruled(jint rawOffset, java_lang_String* id, jint startMonth, jint startDay, jint startDayOfWeek,
            jint startHour, jint endMonth, jint endDay, jint endDayOfWeek, jint endHour) {
  return jnew<Zone>(rawOffset, id, startMonth, startDay, startDayOfWeek, startHour * HOUR, endMonth, endDay,
                    endDayOfWeek, endHour * HOUR);
}

// The North American rule: first Sunday in April to the last Sunday in
// October, both at 2:00.
Zone* northAmerican(jint rawOffset, java_lang_String* id) {
  return ruled(rawOffset, id, 3, 1, -1, 2, 9, -1, 1, 2);
}

// Last Sunday of October to the last Sunday of March.
Zone* southEastAustralian(jint rawOffset, java_lang_String* id) {
  return ruled(rawOffset, id, 9, -1, 1, 2, 2, -1, 1, 3);
}

jArray<Zone*>* makeZones() {
  return jArrayOf<Zone*>(
      ruled(12 * HOUR, "Pacific/Auckland"_j, 9, 1, -1, 2, 2, 15, -1, 3),
      plain(12 * HOUR, "Pacific/Fiji"_j),
      plain(11 * HOUR, "Pacific/Guadalcanal"_j),
      southEastAustralian(10 * HOUR, "Australia/Sydney"_j),
      southEastAustralian(9 * HOUR + 30 * MINUTE, "Australia/Adelaide"_j),
      plain(9 * HOUR + 30 * MINUTE, "Australia/Darwin"_j),
      plain(9 * HOUR, "Asia/Tokyo"_j),
      plain(8 * HOUR, "Asia/Shanghai"_j),
      plain(7 * HOUR, "Asia/Bangkok"_j),
      plain(6 * HOUR, "Asia/Dacca"_j),
      plain(5 * HOUR + 30 * MINUTE, "Asia/Calcutta"_j),
      plain(5 * HOUR, "Asia/Karachi"_j),
      plain(4 * HOUR, "Asia/Yerevan"_j),
      ruled(3 * HOUR + 30 * MINUTE, "Asia/Tehran"_j, 2, 4, 0, 0, 8, 4, 0, 0),
      plain(3 * HOUR, "Asia/Riyadh"_j),
      ruled(2 * HOUR, "Africa/Cairo"_j, 3, -1, 6, 0, 8, -1, 6, 0),
      ruled(2 * HOUR, "Europe/Istanbul"_j, 2, -1, 1, 3, 9, -1, 1, 3),
      ruled(1 * HOUR, "Europe/Paris"_j, 2, -1, 1, 2, 9, -1, 1, 2),
      plain(0, "Africa/Casablanca"_j),
      ruled(-1 * HOUR, "Atlantic/Azores"_j, 2, -1, 1, 0, 9, -1, 1, 0),
      plain(-1 * HOUR, "Atlantic/Cape_Verde"_j),
      ruled(-3 * HOUR, "America/Sao_Paulo"_j, 9, 1, -1, 0, 1, 11, -1, 0),
      plain(-3 * HOUR, "America/Buenos_Aires"_j),
      northAmerican(-3 * HOUR - 30 * MINUTE, "America/St_Johns"_j),
      northAmerican(-4 * HOUR, "America/Halifax"_j),
      plain(-4 * HOUR, "America/Caracas"_j),
      northAmerican(-5 * HOUR, "America/New_York"_j),
      plain(-5 * HOUR, "America/Indianapolis"_j),
      northAmerican(-6 * HOUR, "America/Chicago"_j),
      northAmerican(-7 * HOUR, "America/Denver"_j),
      plain(-7 * HOUR, "America/Phoenix"_j),
      northAmerican(-8 * HOUR, "America/Los_Angeles"_j),
      northAmerican(-9 * HOUR, "America/Anchorage"_j),
      plain(-10 * HOUR, "Pacific/Honolulu"_j),
      plain(-11 * HOUR, "Pacific/Apia"_j));
}

jStringArray* makeShortIds() {
  return jArrayOf<java_lang_String*>(
      "GMT"_j, "Africa/Casablanca"_j, "UTC"_j, "Africa/Casablanca"_j, "ECT"_j, "Europe/Paris"_j,
      "EET"_j, "Europe/Istanbul"_j, "ART"_j, "Africa/Cairo"_j, "EAT"_j, "Asia/Riyadh"_j,
      "MET"_j, "Asia/Tehran"_j, "NET"_j, "Asia/Yerevan"_j, "PLT"_j, "Asia/Karachi"_j,
      "IST"_j, "Asia/Calcutta"_j, "BST"_j, "Asia/Dacca"_j, "VST"_j, "Asia/Bangkok"_j,
      "CTT"_j, "Asia/Shanghai"_j, "JST"_j, "Asia/Tokyo"_j, "ACT"_j, "Australia/Darwin"_j,
      "AET"_j, "Australia/Sydney"_j, "SST"_j, "Pacific/Guadalcanal"_j, "NST"_j, "Pacific/Fiji"_j,
      "MIT"_j, "Pacific/Apia"_j, "HST"_j, "Pacific/Honolulu"_j, "AST"_j, "America/Anchorage"_j,
      "PST"_j, "America/Los_Angeles"_j, "PNT"_j, "America/Phoenix"_j, "MST"_j, "America/Denver"_j,
      "CST"_j, "America/Chicago"_j, "EST"_j, "America/New_York"_j, "IET"_j, "America/Indianapolis"_j,
      "PRT"_j, "America/Caracas"_j, "CNT"_j, "America/St_Johns"_j, "AGT"_j, "America/Buenos_Aires"_j,
      "BET"_j, "America/Sao_Paulo"_j, "CAT"_j, "Atlantic/Cape_Verde"_j);
}

}  // namespace

void java_util_ZoneTable::clinit() {
  jInitClass(&java_util_SimpleTimeZone::classRecord);
  zones = makeZones();
  shortIds = makeShortIds();
  table = jnew<java_util_Hashtable>(35, 0.75f);
  for (Zone* zone : *zones) table->put(zone->ID, zone);
  for (jint i = 0; i < shortIds->length; i += 2) {
    auto* zone = static_cast<Zone*>(table->get(shortIds->data[i + 1]));
    auto* copy = static_cast<Zone*>(zone->clone());
    copy->ID = shortIds->data[i];
    table->put(copy->ID, copy);
  }
}

java_util_SimpleTimeZone* java_util_ZoneTable::find(java_lang_String* id) {
  return static_cast<Zone*>(table->get(id));
}

java_lang_String* java_util_ZoneTable::shortIdOf(java_lang_String* id) {
  for (jint i = 0; i < shortIds->length; i += 2) {
    if (shortIds->data[i + 1]->equals(id)) return shortIds->data[i];
  }
  return nullptr;
}
