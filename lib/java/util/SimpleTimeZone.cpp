#include "lib/java/util/SimpleTimeZone.h"

J_DEFINE_CLASS(java_util_SimpleTimeZone, java_util_TimeZone, java_util_SimpleTimeZone::clinit)
J_DEFINE_ARRAY(A6, java_util_SimpleTimeZone*, &java_util_SimpleTimeZone::classRecord)

jbyteArray* java_util_SimpleTimeZone::staticMonthLength;
jbyteArray* java_util_SimpleTimeZone::staticLeapMonthLength;

void java_util_SimpleTimeZone::clinit() {
  staticMonthLength = jInitByteArray(jNewArray<jbyte>(12), 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);
  staticLeapMonthLength =
      jInitByteArray(jNewArray<jbyte>(12), 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);
}

java_util_SimpleTimeZone::java_util_SimpleTimeZone(jint rawOffset, java_lang_String* id)
    : rawOffset(rawOffset), monthLength(staticMonthLength) {
  ID = id;
}

java_util_SimpleTimeZone::java_util_SimpleTimeZone(jint rawOffset, java_lang_String* id, jint startMonth,
                                                   jint startDay, jint startDayOfWeek, jint startTime,
                                                   jint endMonth, jint endDay, jint endDayOfWeek,
                                                   jint endTime)
    : startMonth(startMonth),
      startDay(startDay),
      startDayOfWeek(startDayOfWeek),
      startTime(startTime),
      endMonth(endMonth),
      endDay(endDay),
      endDayOfWeek(endDayOfWeek),
      endTime(endTime),
      rawOffset(rawOffset),
      monthLength(staticMonthLength) {
  ID = id;
  decodeStartRule();
  decodeEndRule();
}

namespace {

[[noreturn]] void throwIllegal(const char* what, const char* which, const char* rest, jint value) {
  auto* message = jnew<java_lang_StringBuffer>();
  message->append(what)->append(which)->append(rest)->append(value);
  jThrow(jnew<java_lang_IllegalArgumentException>(message->toString()));
}

}  // namespace

void java_util_SimpleTimeZone::decodeStartRule() {
  decodeRule("start", startMonth, startDay, startDayOfWeek, startTime, startMode);
}

void java_util_SimpleTimeZone::decodeEndRule() {
  decodeRule("end", endMonth, endDay, endDayOfWeek, endTime, endMode);
}

void java_util_SimpleTimeZone::decodeRule(const char* which, jint month, jint& day, jint& dayOfWeek,
                                          jint time, jint& mode) {
  useDaylight = startDay != 0 && endDay != 0;
  if (day == 0) return;
  if (month < 0 || month > 11) throwIllegal("Illegal ", which, " month ", month);
  if (time < 0 || time > 86400000) throwIllegal("Illegal ", which, " time ", time);
  if (dayOfWeek == 0) {
    mode = DOM_MODE;
  } else if (dayOfWeek > 0) {
    mode = DOW_IN_MONTH_MODE;
  } else {
    dayOfWeek = -dayOfWeek;
    if (day > 0) {
      mode = DOW_GE_DOM_MODE;
    } else {
      day = -day;
      mode = DOW_LE_DOM_MODE;
    }
  }
  if (dayOfWeek > 7) throwIllegal("Illegal ", which, " day of week ", dayOfWeek);
  if (mode == DOW_IN_MONTH_MODE) {
    if (day < -5 || day > 5) throwIllegal("Illegal ", which, " day of week in month ", day);
  } else if (day > staticMonthLength->data[month]) {
    throwIllegal("Illegal ", which, " day ", day);
  }
}

jint java_util_SimpleTimeZone::getOffset(jint era, jint year, jint month, jint day, jint dayOfWeek,
                                         jint millis) {
  bool valid = (era == 0 || era == 1) && month >= 0 && month <= 11 && day >= 1 &&
               day <= staticLeapMonthLength->data[month] && dayOfWeek >= 1 && dayOfWeek <= 7 &&
               millis >= 0 && millis < 86400000;
  if (!valid) jThrow(jnew<java_lang_IllegalArgumentException>());

  jint result = rawOffset;
  if (!useDaylight || year < startYear || era != 1) return result;

  jint s = compareToRule(month, day, dayOfWeek, millis, startMonth, startMode, startDayOfWeek,
                         startDay, startTime);
  // The end time is wall-clock time, so the standard time given is moved
  // onto the daylight clock before it is compared; late in the day that
  // clock already shows the next day.
  jint endMonthArg = month, endDayArg = day, endDayOfWeekArg = dayOfWeek, endMillisArg = millis + dstSavings;
  if (endMillisArg >= 86400000) {
    endMillisArg -= 86400000;
    endDayOfWeekArg = endDayOfWeekArg % 7 + 1;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    jint length = (leap ? staticLeapMonthLength : staticMonthLength)->data[month];
    if (++endDayArg > length) {
      endDayArg = 1;
      endMonthArg++;
    }
  }
  jint e = compareToRule(endMonthArg, endDayArg, endDayOfWeekArg, endMillisArg, endMonth, endMode, endDayOfWeek,
                         endDay, endTime);
  // A period that wraps the year end (southern hemisphere) is the
  // complement of the one between end and start.
  bool inDaylight = endMonth < startMonth ? (s >= 0 || e < 0) : (s >= 0 && e < 0);
  if (inDaylight) result += dstSavings;
  return result;
}

jint java_util_SimpleTimeZone::compareToRule(jint month, jint day, jint dayOfWeek, jint millis,
                                             jint ruleMonth, jint ruleMode, jint ruleDayOfWeek,
                                             jint ruleDay, jint ruleTime) {
  if (month < ruleMonth) return -1;
  if (month > ruleMonth) return 1;

  jint ruleDayOfMonth = 0;
  switch (ruleMode) {
    case DOM_MODE:
      ruleDayOfMonth = ruleDay;
      break;
    case DOW_IN_MONTH_MODE:
      if (ruleDay > 0) {
        ruleDayOfMonth = 1 + (ruleDay - 1) * 7 + (7 + ruleDayOfWeek - (dayOfWeek - day + 1)) % 7;
      } else {
        jint length = staticMonthLength->data[ruleMonth];
        ruleDayOfMonth = length + (ruleDay + 1) * 7 - (7 + (dayOfWeek + length - day) - ruleDayOfWeek) % 7;
      }
      break;
    case DOW_GE_DOM_MODE:
      ruleDayOfMonth = ruleDay + (49 + ruleDayOfWeek - ruleDay - dayOfWeek + day) % 7;
      break;
    case DOW_LE_DOM_MODE:
      ruleDayOfMonth = ruleDay - (49 - ruleDayOfWeek + ruleDay + dayOfWeek - day) % 7;
      break;
  }

  if (day < ruleDayOfMonth) return -1;
  if (day > ruleDayOfMonth) return 1;
  if (millis < ruleTime) return -1;
  if (millis > ruleTime) return 1;
  return 0;
}

java_lang_Object* java_util_SimpleTimeZone::clone() { return java_lang_Object::clone(); }

jboolean java_util_SimpleTimeZone::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (other == nullptr || other->getClass() != getClass()) return false;
  auto* that = static_cast<java_util_SimpleTimeZone*>(other);
  return ID->equals(that->ID) && rawOffset == that->rawOffset && useDaylight == that->useDaylight &&
         dstSavings == that->dstSavings && startMode == that->startMode && endMode == that->endMode &&
         startMonth == that->startMonth && startDay == that->startDay &&
         startDayOfWeek == that->startDayOfWeek && startTime == that->startTime &&
         endMonth == that->endMonth && endDay == that->endDay && endDayOfWeek == that->endDayOfWeek &&
         endTime == that->endTime && startYear == that->startYear;
}

jint java_util_SimpleTimeZone::hashCode() {
  return startMonth ^ startDay ^ startDayOfWeek ^ startTime ^ endMonth ^ endDay ^ endDayOfWeek ^
         endTime ^ rawOffset;
}

java_lang_String* java_util_SimpleTimeZone::toString() {
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append(getClass()->getName())->append("[id=")->append(ID);
  sb->append(",offset=")->append(rawOffset)->append(",dstSavings=")->append(dstSavings);
  sb->append(",useDaylight=")->append(useDaylight ? "true" : "false");
  sb->append(",startYear=")->append(startYear)->append(",startMode=")->append(startMode);
  sb->append(",startMonth=")->append(startMonth)->append(",startDay=")->append(startDay);
  sb->append(",startDayOfWeek=")->append(startDayOfWeek)->append(",startTime=")->append(startTime);
  sb->append(",endMode=")->append(endMode)->append(",endMonth=")->append(endMonth);
  sb->append(",endDay=")->append(endDay)->append(",endDayOfWeek=")->append(endDayOfWeek);
  sb->append(",endTime=")->append(endTime)->append("]");
  return sb->toString();
}
