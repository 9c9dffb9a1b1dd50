// The Julian calendar before 1582-10-15 and the Gregorian one from then on,
// by the Julian-day method of Meeus.
#pragma once
#include "lib/java/util/Calendar.h"

class java_util_GregorianCalendar : public java_util_Calendar {
  J_CLASS(java_util_GregorianCalendar)

public:
  static constexpr jint BC = 0;
  static constexpr jint AD = 1;
  // 1582-10-15 00:00 UTC.
  static constexpr jlong DEFAULT_CUTOVER = -12219292800000LL;

  explicit java_util_GregorianCalendar(java_util_TimeZone* zone);
  java_util_GregorianCalendar(java_util_TimeZone* zone, java_util_Locale* locale);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override { return 0; }
  java_lang_Object* clone() override { return java_util_Calendar::clone(); }

  void computeTime() override;
  void computeFields() override;
  void add(jint field, jint amount) override;
  jint getMaximum(jint field) override;
  jint getLeastMaximum(jint field) override;
  jint getMinimum(jint field) override;

  jboolean isLeapYear(jint year);
  jint monthLength(jint month, jint year);
  static jlong julianDayToMillis(jlong julianDay) { return (julianDay - 2440588) * 86400000LL; }

  jlong gregorianCutover = DEFAULT_CUTOVER;

  // A local time broken into its date.
  struct LocalDate {
    jint era, year, rawYear, month, dayOfMonth, dayOfWeek, dayOfYear;
  };

private:
  LocalDate dateOf(jlong localMillis);
  void storeDateFields(const LocalDate& date);
  void storeTimeFields(jint millisInDay, jint rawOffset, jint dstOffset);
  jlong julianDayOfDate(jint year, jint month, jint day);
  jlong julianDayOfYearDay(jint year, jint dayOfYear);
  jlong julianDayFromFields(jint year);
  jlong millisInDayFromFields();
  jint fieldOrZero(jint field) { return isSetFlags->data[field] ? fields->data[field] : 0; }
  void pinDayOfMonth();
  void moveYear(jint amount);
  void addYears(jint amount);
  void addMonths(jint amount);
};
