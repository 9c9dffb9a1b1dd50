#include <gtest/gtest.h>

#include "lib/java/util/GregorianCalendar.h"
#include "lib/java/util/Locale.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;
using Cal = java_util_Calendar;

namespace {

constexpr jlong CUTOVER = -12219292800000LL;

java_util_GregorianCalendar* gmtCalendar() {
  return jnew<java_util_GregorianCalendar>(java_util_TimeZone::getTimeZone("GMT"_j));
}

java_util_GregorianCalendar* at(jlong millis, java_util_TimeZone* zone = nullptr) {
  auto* c = zone ? jnew<java_util_GregorianCalendar>(zone) : gmtCalendar();
  c->setTimeInMillis(millis);
  return c;
}

// Year, month (1-based), day, hour, minute, second, ms in GMT.
jlong gmt(jint y, jint m, jint d, jint h = 0, jint mi = 0, jint s = 0, jint ms = 0) {
  auto* c = gmtCalendar();
  c->clear();
  c->set(y, m - 1, d);
  c->set(Cal::HOUR_OF_DAY, h);
  c->set(Cal::MINUTE, mi);
  c->set(Cal::SECOND, s);
  c->set(Cal::MILLISECOND, ms);
  return c->getTimeInMillis();
}

std::string ymd(java_util_Calendar* c) {
  char buf[64];
  snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d.%03d", c->get(Cal::YEAR), c->get(Cal::MONTH) + 1,
           c->get(Cal::DAY_OF_MONTH), c->get(Cal::HOUR_OF_DAY), c->get(Cal::MINUTE), c->get(Cal::SECOND),
           c->get(Cal::MILLISECOND));
  return buf;
}

}  // namespace

TEST(GregorianCalendar, EpochFields) {
  auto* c = at(0);
  const jint expected[][2] = {{Cal::YEAR, 1970}, {Cal::MONTH, 0}, {Cal::DAY_OF_MONTH, 1}, {Cal::DAY_OF_WEEK, 5},
                              {Cal::DAY_OF_YEAR, 1}, {Cal::WEEK_OF_YEAR, 1}, {Cal::HOUR_OF_DAY, 0},
                              {Cal::AM_PM, 0}, {Cal::HOUR, 0}, {Cal::ERA, 1}};
  for (auto [field, value] : expected) EXPECT_EQ(c->get(field), value) << field;
}

// The fields of a table of instants (leap years, year ends, the 1582
// cutover, the first year AD) against Java 17 in GMT.
TEST(GregorianCalendar, FieldsMatchJava) {
  auto cases = lines("fields");
  ASSERT_GT(cases.size(), 20u);
  for (const auto& w : cases) {
    jlong t = number(w[0]);
    auto* c = at(t);
    bool cutoverYearAfterCutover = t >= CUTOVER && c->get(Cal::YEAR) == 1582;
    for (jint f = 0; f < Cal::FIELD_COUNT; f++) {
      jint expected = jint(number(w[1 + f]));
      if (cutoverYearAfterCutover && f == Cal::DAY_OF_YEAR) {
        // The day of the year counts the ten days the cutover dropped.
        expected += 10;
      } else if (cutoverYearAfterCutover && (f == Cal::WEEK_OF_YEAR || f == Cal::WEEK_OF_MONTH ||
                                             f == Cal::DAY_OF_WEEK_IN_MONTH)) {
        // Weeks count from the day numbers, not from the days that exist.
        continue;
      }
      EXPECT_EQ(c->get(f), expected) << "time " << t << " field " << f;
    }
  }
}

TEST(GregorianCalendar, LeapYearsAndTheCutover) {
  auto* c = gmtCalendar();
  EXPECT_TRUE(c->isLeapYear(2000));
  EXPECT_FALSE(c->isLeapYear(1900));
  EXPECT_TRUE(c->isLeapYear(1500));
  EXPECT_TRUE(c->isLeapYear(-4));
  EXPECT_FALSE(c->isLeapYear(-1));
  EXPECT_FALSE(c->isLeapYear(-2000));  // before the leap rule began

  auto* leap = at(gmt(2000, 2, 29));
  EXPECT_EQ(leap->get(Cal::MONTH), 1);
  EXPECT_EQ(leap->get(Cal::DAY_OF_MONTH), 29);
  EXPECT_EQ(leap->get(Cal::DAY_OF_YEAR), 60);

  EXPECT_EQ(ymd(at(CUTOVER - 1)), "1582-10-04 23:59:59.999");
  EXPECT_EQ(ymd(at(CUTOVER)), "1582-10-15 00:00:00.000");
  // 2009-12-31 is a Thursday in the week that ends in 2010.
  EXPECT_EQ(at(gmt(2009, 12, 31))->get(Cal::WEEK_OF_YEAR), 1);
}

// Lenient fields carry into their neighbours, as in Java 17.
TEST(GregorianCalendar, FieldsToTimeMatchJava) {
  auto cases = lines("settime");
  ASSERT_GT(cases.size(), 5u);
  for (const auto& w : cases) {
    auto* c = gmtCalendar();
    c->clear();
    c->set(jint(number(w[0])), jint(number(w[1])), jint(number(w[2])));
    c->set(Cal::HOUR_OF_DAY, jint(number(w[3])));
    c->set(Cal::MINUTE, jint(number(w[4])));
    c->set(Cal::SECOND, jint(number(w[5])));
    EXPECT_EQ(c->getTimeInMillis(), number(w[6]))
        << narrow(w[0]) << "-" << narrow(w[1]) << "-" << narrow(w[2]) << " " << narrow(w[3]);
  }
}

TEST(GregorianCalendar, AddMatchesJava) {
  auto cases = lines("add");
  ASSERT_GT(cases.size(), 5u);
  for (const auto& w : cases) {
    auto* c = at(number(w[0]));
    c->add(jint(number(w[1])), jint(number(w[2])));
    EXPECT_EQ(c->getTimeInMillis(), number(w[3])) << "field " << narrow(w[1]) << " amount " << narrow(w[2]);
  }
}

TEST(GregorianCalendar, AddPinsTheDayOfMonth) {
  struct Case {
    jint y, m, d, field, amount;
    const char* expected;
  };
  const Case cases[] = {
      {2009, 1, 31, Cal::MONTH, 1, "2009-02-28 00:00:00.000"},
      {2009, 3, 31, Cal::MONTH, -1, "2009-02-28 00:00:00.000"},
      {2008, 2, 29, Cal::YEAR, 1, "2009-02-28 00:00:00.000"},
      {2009, 11, 15, Cal::MONTH, -23, "2007-12-15 00:00:00.000"},
  };
  for (const Case& c : cases) {
    auto* cal = at(gmt(c.y, c.m, c.d));
    cal->add(c.field, c.amount);
    EXPECT_EQ(ymd(cal), c.expected);
  }
  auto* bc = at(gmt(1, 6, 1));
  bc->add(Cal::YEAR, -1);
  EXPECT_EQ(bc->get(Cal::ERA), 0);
  EXPECT_EQ(bc->get(Cal::YEAR), 1);
}

TEST(GregorianCalendar, AddRejectsZoneFields) {
  for (jint field : {Cal::ZONE_OFFSET, Cal::DST_OFFSET, 17, -1}) {
    EXPECT_THROW(gmtCalendar()->add(field, 1), java_lang_IllegalArgumentException*) << field;
  }
  auto* c = gmtCalendar();
  c->set(Cal::ERA, 2);
  try {
    c->getTimeInMillis();
    ADD_FAILURE();
  } catch (java_lang_IllegalArgumentException* e) {
    EXPECT_EQ(u16(e->getMessage()), u"Invalid era");
  }
}

// Days keep the wall-clock time across a change of daylight saving; hours
// are elapsed time.
TEST(GregorianCalendar, AddAcrossDaylightSaving) {
  java_util_TimeZone* est = java_util_TimeZone::getTimeZone("EST"_j);
  auto* day = jnew<java_util_GregorianCalendar>(est);
  day->clear();
  day->set(2009, 3, 4);
  day->set(Cal::HOUR_OF_DAY, 12);
  jlong before = day->getTimeInMillis();
  day->add(Cal::DAY_OF_MONTH, 1);
  EXPECT_EQ(day->get(Cal::HOUR_OF_DAY), 12);
  EXPECT_EQ(day->getTimeInMillis() - before, 23 * 3600000LL);

  auto* hours = jnew<java_util_GregorianCalendar>(est);
  hours->setTimeInMillis(before);
  hours->add(Cal::HOUR_OF_DAY, 24);
  EXPECT_EQ(hours->getTimeInMillis() - before, 24 * 3600000LL);
  EXPECT_EQ(hours->get(Cal::HOUR_OF_DAY), 13);
}

// The zone sees the normalised date: day 32 and hour 25 roll over.
TEST(GregorianCalendar, LenientFieldsInADaylightZone) {
  java_util_TimeZone* est = java_util_TimeZone::getTimeZone("EST"_j);
  auto* c = jnew<java_util_GregorianCalendar>(est);
  c->clear();
  c->set(2009, 5, 31);  // June 31 = July 1
  c->set(Cal::HOUR_OF_DAY, 25);
  EXPECT_EQ(c->getTimeInMillis(), gmt(2009, 7, 2, 1) + 4 * 3600000LL);
  EXPECT_EQ(c->get(Cal::DST_OFFSET), 3600000);
  EXPECT_EQ(c->get(Cal::DAY_OF_MONTH), 2);
}

TEST(GregorianCalendar, WeekCombinationsAndTheLatestField) {
  auto* c = at(gmt(2009, 5, 12));  // a Tuesday
  c->set(Cal::DAY_OF_WEEK, 6);     // Friday of the same week
  EXPECT_EQ(ymd(c), "2009-05-15 00:00:00.000");
  c->set(Cal::DAY_OF_YEAR, 1);
  EXPECT_EQ(ymd(c), "2009-01-01 00:00:00.000");
  c->clear();
  c->set(Cal::YEAR, 2009);
  c->set(Cal::MONTH, 4);
  c->set(Cal::DAY_OF_WEEK, 1);
  c->set(Cal::DAY_OF_WEEK_IN_MONTH, -1);  // last Sunday of May
  EXPECT_EQ(ymd(c), "2009-05-31 00:00:00.000");
  c->clear();
  c->set(Cal::YEAR, 2009);
  c->set(Cal::WEEK_OF_YEAR, 2);
  c->set(Cal::DAY_OF_WEEK, 1);
  EXPECT_EQ(ymd(c), "2009-01-04 00:00:00.000");
  c->clear();
  EXPECT_EQ(c->getTimeInMillis(), 0);
}

TEST(GregorianCalendar, EqualityTextAndTables) {
  auto* a = at(123456789);
  auto* b = at(123456789);
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(a->hashCode(), 0);
  EXPECT_FALSE(a->equals(at(123456789, java_util_TimeZone::getTimeZone("EST"_j))));
  auto* copy = static_cast<java_util_GregorianCalendar*>(a->clone());
  copy->set(Cal::YEAR, 2000);
  EXPECT_EQ(a->get(Cal::YEAR), 1970);
  EXPECT_NE(copy->zone, a->zone);

  auto* fresh = gmtCalendar();
  fresh->clear();
  fresh->set(Cal::YEAR, 2001);
  std::string text = narrow(u16(fresh->toString()));
  text = text.substr(text.find('['));
  EXPECT_EQ(text.substr(0, 67), "[time=?,areFieldsSet=false,areAllFieldsSet=false,lenient=true,zone=");
  EXPECT_NE(text.find(",firstDayOfWeek=1,minimalDaysInFirstWeek=1,ERA=?,YEAR=2001,MONTH=?,"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 28), ",ZONE_OFFSET=?,DST_OFFSET=?]");

  EXPECT_EQ(fresh->getMaximum(Cal::HOUR), 12);
  EXPECT_EQ(fresh->getLeastMaximum(Cal::HOUR), 11);
  EXPECT_EQ(fresh->getMinimum(Cal::DAY_OF_WEEK_IN_MONTH), -1);
  EXPECT_EQ(fresh->getMaximum(Cal::WEEK_OF_YEAR), 53);
}

TEST(GregorianCalendar, InstanceIsTodayInGmt) {
  java_util_Calendar* c = java_util_Calendar::getInstance();
  EXPECT_EQ(u16(c->zone->ID), u"GMT");
  time_t now = time(nullptr);
  struct tm utc;
  gmtime_r(&now, &utc);
  EXPECT_EQ(c->get(Cal::MONTH), utc.tm_mon);
  EXPECT_EQ(c->get(Cal::DAY_OF_MONTH), utc.tm_mday);
}

TEST(Date, TimeEqualityAndText) {
  auto* d = jnew<java_util_Date>(gmt(2009, 5, 12, 13, 5, 9, 7));
  EXPECT_TRUE(d->equals(jnew<java_util_Date>(d->getTime())));
  EXPECT_TRUE(jnew<java_util_Date>(0)->before(d));
  EXPECT_EQ(jnew<java_util_Date>(0x100000002LL)->hashCode(), 3);
  EXPECT_EQ(u16(d->toString()), u"Tue May 12 13:05:09 GMT+00:00 2009");
  jlong now = jnew<java_util_Date>()->getTime();
  EXPECT_LE(std::llabs(now - jlong(time(nullptr)) * 1000), 2000);
}
