#include "lib/java/util/Calendar.h"

#include "lib/java/util/GregorianCalendar.h"
#include "lib/java/util/Locale.h"

J_DEFINE_CLASS(java_util_Calendar, java_lang_Object, nullptr)

java_util_Calendar::java_util_Calendar(java_util_TimeZone* zone)
    : zone(zone),
      fields(jNewArray<jint>(FIELD_COUNT)),
      isSetFlags(jNewArray<jboolean>(FIELD_COUNT)),
      stamp(jNewArray<jint>(FIELD_COUNT)) {}

java_util_Calendar* java_util_Calendar::getInstance() {
  return jnew<java_util_GregorianCalendar>(java_util_TimeZone::getDefault(), java_util_Locale::getDefault());
}

java_util_Calendar* java_util_Calendar::getInstance(java_util_TimeZone* zone, java_util_Locale* locale) {
  return jnew<java_util_GregorianCalendar>(zone, locale);
}

jint java_util_Calendar::get(jint field) {
  complete();
  return fields->data[field];
}

void java_util_Calendar::set(jint field, jint value) {
  isTimeSet = false;
  fields->data[field] = value;
  stamp->data[field] = nextStamp++;
  areFieldsSet = false;
  isSetFlags->data[field] = true;
}

void java_util_Calendar::setTimeInMillis(jlong millis) {
  time = millis;
  isTimeSet = true;
  areFieldsSet = false;
  computeFields();
  areFieldsSet = areAllFieldsSet = true;
}

jlong java_util_Calendar::getTimeInMillis() {
  if (!isTimeSet) {
    computeTime();
    if (lenient || !areAllFieldsSet) areFieldsSet = false;
    isTimeSet = true;
  }
  return time;
}

java_util_Date* java_util_Calendar::getTime() { return jnew<java_util_Date>(getTimeInMillis()); }

void java_util_Calendar::complete() {
  getTimeInMillis();
  if (!areFieldsSet) {
    computeFields();
    areFieldsSet = areAllFieldsSet = true;
  }
}

void java_util_Calendar::clear() {
  fields = jNewArray<jint>(FIELD_COUNT);
  isSetFlags = jNewArray<jboolean>(FIELD_COUNT);
  stamp = jNewArray<jint>(FIELD_COUNT);
  isTimeSet = areFieldsSet = areAllFieldsSet = false;
}

jlong java_util_Calendar::timeForComparison() {
  complete();
  return time;
}

java_lang_Object* java_util_Calendar::clone() {
  auto* copy = static_cast<java_util_Calendar*>(java_lang_Object::clone());
  copy->fields = static_cast<jintArray*>(fields->clone());
  copy->isSetFlags = static_cast<jbooleanArray*>(isSetFlags->clone());
  copy->stamp = static_cast<jintArray*>(stamp->clone());
  copy->zone = static_cast<java_util_TimeZone*>(zone->clone());
  return copy;
}

jboolean java_util_Calendar::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (!jInstanceOf(other, &java_util_Calendar::classRecord)) return false;
  auto* that = static_cast<java_util_Calendar*>(other);
  return timeForComparison() == that->timeForComparison() && lenient == that->lenient &&
         zone->equals(that->zone);
}

java_lang_String* java_util_Calendar::toString() {
  static const char* const labels[FIELD_COUNT] = {
      ",ERA=", ",YEAR=", ",MONTH=", ",WEEK_OF_YEAR=", ",WEEK_OF_MONTH=", ",DAY_OF_MONTH=", ",DAY_OF_YEAR=",
      ",DAY_OF_WEEK=", ",DAY_OF_WEEK_IN_MONTH=", ",AM_PM=", ",HOUR=", ",HOUR_OF_DAY=", ",MINUTE=",
      ",SECOND=", ",MILLISECOND=", ",ZONE_OFFSET=", ",DST_OFFSET="};
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append(getClass()->getName())->append("[time=");
  if (isTimeSet) {
    sb->append(time);
  } else {
    sb->append("?");
  }
  sb->append(",areFieldsSet=")->append(areFieldsSet ? "true" : "false");
  sb->append(",areAllFieldsSet=")->append(areAllFieldsSet ? "true" : "false");
  sb->append(",lenient=")->append(lenient ? "true" : "false");
  sb->append(",zone=")->append(static_cast<java_lang_Object*>(zone));
  sb->append(",firstDayOfWeek=1,minimalDaysInFirstWeek=1");
  for (jint i = 0; i < FIELD_COUNT; i++) {
    sb->append(labels[i]);
    if (stamp->data[i] == 0) {
      sb->append("?");
    } else {
      sb->append(fields->data[i]);
    }
  }
  return sb->append("]")->toString();
}
