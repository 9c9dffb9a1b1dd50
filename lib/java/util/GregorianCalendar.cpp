#include "lib/java/util/GregorianCalendar.h"

#include <algorithm>
#include <cmath>

J_DEFINE_CLASS(java_util_GregorianCalendar, java_util_Calendar, nullptr)

namespace {

constexpr jlong ONE_DAY = 86400000LL;
constexpr jlong ONE_WEEK = 7 * ONE_DAY;
constexpr jlong CUTOVER_JULIAN_DAY = 2299161;  // 1582-10-15

constexpr jint MINIMUM[17] = {0, 1, 0, 1, 0, 1, 1, 1, -1, 0, 0, 0, 0, 0, 0, -43200000, 0};
constexpr jint LEAST_MAXIMUM[17] = {1, 5000000, 11, 52, 4, 28, 365, 7, 4, 1, 11, 23, 59, 59, 999, 43200000, 3600000};
constexpr jint MAXIMUM[17] = {1, 5000000, 11, 53, 6, 31, 366, 7, 6, 1, 12, 23, 59, 59, 999, 43200000, 3600000};

constexpr jint MONTH_LENGTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr jint LEAP_MONTH_LENGTH[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr jint DAYS_BEFORE[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr jint LEAP_DAYS_BEFORE[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

jlong floorDiv(jlong a, jlong b) {
  jlong q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

jlong floorMod(jlong a, jlong b) { return a - floorDiv(a, b) * b; }

jlong floorOf(double x) { return jlong(std::floor(x)); }

// The Gregorian correction of the Julian day numbering for the year y.
jlong gregorianCorrection(jlong y) {
  jlong a = jlong(0.01 * double(y));
  return 2 - a + jlong(double(a) * 0.25);
}

// 0 = Sunday .. 6 = Saturday.
jint weekdayOfJulianDay(jlong julianDay) { return jint(floorMod(julianDay + 1, 7)); }

}  // namespace

java_util_GregorianCalendar::java_util_GregorianCalendar(java_util_TimeZone* zone)
    : java_util_GregorianCalendar(zone, nullptr) {}

// The locale is not kept: weeks always start on Sunday.
java_util_GregorianCalendar::java_util_GregorianCalendar(java_util_TimeZone* zone, java_util_Locale*)
    : java_util_Calendar(zone) {
  setTimeInMillis(jnew<java_util_Date>()->getTime());
}

jint java_util_GregorianCalendar::getMaximum(jint field) { return MAXIMUM[field]; }
jint java_util_GregorianCalendar::getLeastMaximum(jint field) { return LEAST_MAXIMUM[field]; }
jint java_util_GregorianCalendar::getMinimum(jint field) { return MINIMUM[field]; }

jboolean java_util_GregorianCalendar::isLeapYear(jint year) {
  jlong e = jlong(double(year - 1970) * 31556926080.000004);
  if (e < -62893584000000LL) return false;
  if (e > gregorianCutover) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year % 4 == 0;
}

jint java_util_GregorianCalendar::monthLength(jint month, jint year) {
  return isLeapYear(year) ? LEAP_MONTH_LENGTH[month] : MONTH_LENGTH[month];
}

jboolean java_util_GregorianCalendar::equals(java_lang_Object* other) {
  if (this == other) return true;
  if (other == nullptr || other->getClass() != &classRecord) return false;
  return java_util_Calendar::equals(other) &&
         gregorianCutover == static_cast<java_util_GregorianCalendar*>(other)->gregorianCutover;
}

// ---------------------------------------------------------------------------
// Time to fields
// ---------------------------------------------------------------------------

java_util_GregorianCalendar::LocalDate java_util_GregorianCalendar::dateOf(jlong localMillis) {
  jlong day = floorDiv(localMillis, ONE_DAY);
  jlong jd = day + 2440588;
  if (localMillis >= gregorianCutover) {
    jlong a = jlong((double(jd) - 1867216.25) / 36524.25);
    jd = jd + 1 + a - jlong(double(a) * 0.25);
  }
  jlong b = jd + 1524;
  jlong c = floorOf((double(b) - 122.1) / 365.25);
  jlong d = floorOf(365.25 * double(c));
  jlong e = jlong(double(b - d) / 30.6001);

  LocalDate date;
  date.dayOfMonth = jint(b - d - jlong(30.6001 * double(e)));
  jint month = jint(e < 14 ? e - 1 : e - 13);
  date.rawYear = jint(month > 2 ? c - 4716 : c - 4715);
  date.era = date.rawYear > 0 ? AD : BC;
  date.year = date.rawYear > 0 ? date.rawYear : 1 - date.rawYear;
  date.month = month - 1;
  date.dayOfWeek = jint(floorMod(day + 2440589, 7)) + 1;
  const jint* daysBefore = isLeapYear(date.rawYear) ? LEAP_DAYS_BEFORE : DAYS_BEFORE;
  date.dayOfYear = daysBefore[date.month] + date.dayOfMonth;
  return date;
}

void java_util_GregorianCalendar::storeDateFields(const LocalDate& date) {
  jint* f = fields->data;
  f[ERA] = date.era;
  f[YEAR] = date.year;
  f[MONTH] = date.month;
  f[DAY_OF_MONTH] = date.dayOfMonth;
  f[DAY_OF_WEEK] = date.dayOfWeek;
  f[DAY_OF_YEAR] = date.dayOfYear;

  jint relDow = date.dayOfWeek - 1;
  jint week = ((date.dayOfWeek - date.dayOfYear + 700) % 7 + date.dayOfYear - 1) / 7 + 1;
  if (date.dayOfYear >= 360) {
    // The last days of a year belong to week 1 of the next one when that
    // week ends in the next year.
    jint yearLength = isLeapYear(date.year) ? 366 : 365;
    jint lastRelDow = jint(floorMod(relDow + yearLength - date.dayOfYear, 7));
    if (6 - lastRelDow > 0 && yearLength < date.dayOfYear - relDow + 7) week = 1;
  }
  f[WEEK_OF_YEAR] = week;
  jint firstRelDow = jint(floorMod(date.dayOfWeek - date.dayOfMonth, 7));
  f[WEEK_OF_MONTH] = (date.dayOfMonth + firstRelDow - 1) / 7 + 1;
  f[DAY_OF_WEEK_IN_MONTH] = (date.dayOfMonth - 1) / 7 + 1;
}

void java_util_GregorianCalendar::storeTimeFields(jint millisInDay, jint rawOffset, jint dstOffset) {
  jint* f = fields->data;
  f[MILLISECOND] = millisInDay % 1000;
  f[SECOND] = (millisInDay / 1000) % 60;
  f[MINUTE] = (millisInDay / 60000) % 60;
  f[HOUR_OF_DAY] = millisInDay / 3600000;
  f[AM_PM] = f[HOUR_OF_DAY] / 12;
  f[HOUR] = f[HOUR_OF_DAY] % 12;
  f[ZONE_OFFSET] = rawOffset;
  f[DST_OFFSET] = dstOffset;
}

void java_util_GregorianCalendar::computeFields() {
  jint rawOffset = zone->getRawOffset();
  jlong local = time + rawOffset;
  LocalDate date = dateOf(local);
  jint millisInDay = jint(floorMod(local, ONE_DAY));
  jint offset = zone->getOffset(date.era, date.year, date.month, date.dayOfMonth, date.dayOfWeek, millisInDay);
  jint dst = offset - rawOffset;
  millisInDay += dst;
  if (millisInDay >= ONE_DAY) {
    // Daylight saving moved the wall clock into the next day.
    date = dateOf(local + dst);
    millisInDay -= jint(ONE_DAY);
  }
  storeDateFields(date);
  storeTimeFields(millisInDay, rawOffset, dst);
  for (jint i = 0; i < FIELD_COUNT; i++) {
    stamp->data[i] = 1;
    isSetFlags->data[i] = true;
  }
}

// ---------------------------------------------------------------------------
// Fields to time
// ---------------------------------------------------------------------------

// The Julian day of a date given by year, month 0..11 and day of month, in
// the calendar in force on that day.
jlong java_util_GregorianCalendar::julianDayOfDate(jint year, jint month, jint day) {
  jlong y = year;
  jlong m = month + 1;
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  jlong julian = floorOf(365.25 * double(y)) + floorOf(30.6001 * double(m + 1)) + 1720995 + day;
  jlong gregorian = julian + gregorianCorrection(y);
  return gregorian >= CUTOVER_JULIAN_DAY ? gregorian : julian;
}

jlong java_util_GregorianCalendar::julianDayOfYearDay(jint year, jint dayOfYear) {
  jlong julian = floorOf(365.25 * double(year - 1)) + 1721423 + dayOfYear;
  jlong gregorian = julian + gregorianCorrection(year - 1);
  return gregorian >= CUTOVER_JULIAN_DAY ? gregorian : julian;
}

jlong java_util_GregorianCalendar::julianDayFromFields(jint year) {
  jint* s = stamp->data;
  bool dayOfWeekSet = s[DAY_OF_WEEK] > 0;
  // Each combination counts with the latest stamp of its fields; a week
  // combination needs its week field and the weekday.
  jint monthDayStamp = std::max(s[MONTH], s[DAY_OF_MONTH]);
  jint weekOfMonthStamp = dayOfWeekSet && s[WEEK_OF_MONTH] > 0 ? std::max({s[MONTH], s[WEEK_OF_MONTH], s[DAY_OF_WEEK]}) : 0;
  jint weekdayInMonthStamp =
      dayOfWeekSet && s[DAY_OF_WEEK_IN_MONTH] > 0 ? std::max({s[MONTH], s[DAY_OF_WEEK_IN_MONTH], s[DAY_OF_WEEK]}) : 0;
  jint dayOfYearStamp = s[DAY_OF_YEAR];
  jint weekOfYearStamp = dayOfWeekSet && s[WEEK_OF_YEAR] > 0 ? std::max(s[WEEK_OF_YEAR], s[DAY_OF_WEEK]) : 0;
  jint best = std::max({monthDayStamp, weekOfMonthStamp, weekdayInMonthStamp, dayOfYearStamp, weekOfYearStamp});

  jint weekday = dayOfWeekSet ? fields->data[DAY_OF_WEEK] - 1 : 0;
  if (best == 0) return julianDayOfDate(year, 0, 1);

  if (best == dayOfYearStamp && best != monthDayStamp && best != weekOfMonthStamp && best != weekdayInMonthStamp) {
    return julianDayOfYearDay(year, fieldOrZero(DAY_OF_YEAR));
  }
  if (best == weekOfYearStamp && best != monthDayStamp && best != weekOfMonthStamp &&
      best != weekdayInMonthStamp && best != dayOfYearStamp) {
    jint firstWeekday = weekdayOfJulianDay(julianDayOfYearDay(year, 1));
    return julianDayOfYearDay(year, weekday + 7 * fields->data[WEEK_OF_YEAR] - 6 - firstWeekday);
  }

  // Month-based: months outside 0..11 move the year.
  jlong month = fieldOrZero(MONTH);
  year = jint(year + floorDiv(month, 12));
  jint m = jint(floorMod(month, 12));
  jint dayOfMonth;
  if (best == monthDayStamp) {
    dayOfMonth = s[DAY_OF_MONTH] > 0 ? fields->data[DAY_OF_MONTH] : 1;
  } else {
    jint firstWeekday = weekdayOfJulianDay(julianDayOfDate(year, m, 1));
    if (best == weekOfMonthStamp) {
      dayOfMonth = weekday + 7 * fields->data[WEEK_OF_MONTH] - 6 - firstWeekday;
    } else {
      jint first = jint(floorMod(weekday - firstWeekday, 7)) + 1;
      jint n = fields->data[DAY_OF_WEEK_IN_MONTH];
      jint length = monthLength(m, year);
      dayOfMonth = n >= 0 ? first + 7 * (n - 1) : first + 7 * ((length - first) / 7) + 7 * (n + 1);
    }
  }
  return julianDayOfDate(year, m, dayOfMonth);
}

jlong java_util_GregorianCalendar::millisInDayFromFields() {
  jint* s = stamp->data;
  jlong hours = 0;
  if (s[HOUR_OF_DAY] > 0 || s[HOUR] > 0) {
    hours = s[HOUR_OF_DAY] >= s[HOUR] ? jlong(fieldOrZero(HOUR_OF_DAY))
                                      : jlong(fieldOrZero(HOUR)) + 12 * jlong(fieldOrZero(AM_PM));
  }
  jlong minutes = hours * 60 + fieldOrZero(MINUTE);
  jlong seconds = minutes * 60 + fieldOrZero(SECOND);
  return seconds * 1000 + fieldOrZero(MILLISECOND);
}

void java_util_GregorianCalendar::computeTime() {
  jint year = isSetFlags->data[YEAR] ? fields->data[YEAR] : 1970;
  if (isSetFlags->data[ERA]) {
    jint era = fields->data[ERA];
    if (era == BC) {
      year = 1 - year;
    } else if (era != AD) {
      jThrow(jnew<java_lang_IllegalArgumentException>("Invalid era"_j));
    }
  }
  jlong local = julianDayToMillis(julianDayFromFields(year)) + millisInDayFromFields();

  jint zoneOffset, dstOffset;
  if (stamp->data[ZONE_OFFSET] >= 2) {
    zoneOffset = fields->data[ZONE_OFFSET];
    dstOffset = fieldOrZero(DST_OFFSET);
  } else {
    // The zone sees the normalised date and time of day, so lenient
    // fields (day 32, hour 25) are within its range.
    zoneOffset = zone->getRawOffset();
    LocalDate date = dateOf(local);
    jint millisInDay = jint(floorMod(local, ONE_DAY));
    dstOffset = zone->getOffset(date.era, date.year, date.month, date.dayOfMonth, date.dayOfWeek, millisInDay) -
                zoneOffset;
  }
  time = local - zoneOffset - dstOffset;
}

// ---------------------------------------------------------------------------
// Adding
// ---------------------------------------------------------------------------

void java_util_GregorianCalendar::pinDayOfMonth() {
  jint year = fields->data[YEAR];
  if (isSetFlags->data[ERA] && fields->data[ERA] == BC) year = 1 - year;
  jint length = monthLength(fields->data[MONTH], year);
  if (fields->data[DAY_OF_MONTH] > length) set(DAY_OF_MONTH, length);
}

// BC years count backwards, so later years are smaller ones there; a year
// below 1 passes into the other era.
void java_util_GregorianCalendar::moveYear(jint amount) {
  bool bc = isSetFlags->data[ERA] && fields->data[ERA] != AD;
  jint year = fields->data[YEAR] + (bc ? -amount : amount);
  if (year < 1) {
    year = 1 - year;
    set(ERA, bc ? AD : BC);
  }
  set(YEAR, year);
}

void java_util_GregorianCalendar::addYears(jint amount) {
  moveYear(amount);
  pinDayOfMonth();
}

void java_util_GregorianCalendar::addMonths(jint amount) {
  jlong month = jlong(fields->data[MONTH]) + amount;
  jint yearCarry = jint(floorDiv(month, 12));
  if (yearCarry != 0) moveYear(yearCarry);
  set(MONTH, jint(floorMod(month, 12)));
  pinDayOfMonth();
}

void java_util_GregorianCalendar::add(jint field, jint amount) {
  if (amount == 0) return;
  if (field < 0 || field >= ZONE_OFFSET) jThrow(jnew<java_lang_IllegalArgumentException>());
  complete();

  jlong delta;
  bool daySized = true;
  switch (field) {
    case ERA:
      set(ERA, std::clamp(fields->data[ERA] + amount, 0, 1));
      return;
    case YEAR:
      addYears(amount);
      return;
    case MONTH:
      addMonths(amount);
      return;
    case WEEK_OF_YEAR:
    case WEEK_OF_MONTH:
    case DAY_OF_WEEK_IN_MONTH:
      delta = amount * ONE_WEEK;
      break;
    case DAY_OF_MONTH:
    case DAY_OF_YEAR:
    case DAY_OF_WEEK:
      delta = amount * ONE_DAY;
      break;
    case AM_PM:
      delta = amount * (ONE_DAY / 2);
      break;
    case HOUR:
    case HOUR_OF_DAY:
      delta = amount * 3600000LL;
      daySized = false;
      break;
    case MINUTE:
      delta = amount * 60000LL;
      daySized = false;
      break;
    case SECOND:
      delta = amount * 1000LL;
      daySized = false;
      break;
    default:  // MILLISECOND
      delta = amount;
      daySized = false;
      break;
  }
  jint oldDst = fields->data[DST_OFFSET];
  setTimeInMillis(time + delta);
  // Whole days keep the wall-clock time across a change of daylight
  // saving; hours and smaller steps are elapsed time.
  if (daySized) {
    jint newDst = fields->data[DST_OFFSET];
    if (oldDst != newDst) setTimeInMillis(time + (oldDst - newDst));
  }
}
