#include <gtest/gtest.h>

#include "lib/java/lang/System.h"
#include "lib/java/util/Properties.h"
#include "lib/java/util/SimpleTimeZone.h"
#include "lib/java/util/ZoneTable.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;

namespace {

constexpr jint HOUR = 3600000;

std::string message(java_lang_Throwable* e) { return narrow(u16(e->getMessage())); }

}  // namespace

TEST(TimeZone, LookupByShortIdentifiersOnly) {
  java_util_TimeZone* pst = java_util_TimeZone::getTimeZone("PST"_j);
  EXPECT_EQ(u16(pst->ID), u"PST");
  EXPECT_EQ(pst->getRawOffset(), -8 * HOUR);
  EXPECT_TRUE(pst->useDaylightTime());

  for (java_lang_String* id : {"America/Los_Angeles"_j, "XYZ"_j, ""_j, "gmt"_j}) {
    java_util_TimeZone* zone = java_util_TimeZone::getTimeZone(id);
    EXPECT_EQ(u16(zone->ID), u"GMT") << narrow(u16(id));
    EXPECT_EQ(zone->getRawOffset(), 0);
    EXPECT_FALSE(zone->useDaylightTime());
  }
  // Every lookup hands out its own copy.
  EXPECT_NE(java_util_TimeZone::getTimeZone("PST"_j), pst);
  EXPECT_TRUE(java_util_TimeZone::getTimeZone("PST"_j)->equals(pst));
  EXPECT_EQ(java_util_ZoneTable::table->size(), 35 + 32);
}

TEST(TimeZone, DefaultIsGmtAndACopyEachTime) {
  java_util_TimeZone* a = java_util_TimeZone::getDefault();
  java_util_TimeZone* b = java_util_TimeZone::getDefault();
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(u16(a->ID), u"GMT");
  EXPECT_EQ(a->getOffset(1, 2009, 6, 15, 4, 12 * HOUR), 0);
}

TEST(TimeZone, EasternOffsetsAroundTheAprilChange) {
  java_util_TimeZone* est = java_util_TimeZone::getTimeZone("EST"_j);
  EXPECT_EQ(est->getOffset(1, 2009, 6, 15, 4, 43200000), -4 * HOUR);
  EXPECT_EQ(est->getOffset(1, 2009, 0, 15, 5, 43200000), -5 * HOUR);
  // April 5, 2009 is the first Sunday on or after April 1.
  EXPECT_EQ(est->getOffset(1, 2009, 3, 5, 1, 2 * HOUR - 1), -5 * HOUR);
  EXPECT_EQ(est->getOffset(1, 2009, 3, 5, 1, 2 * HOUR), -4 * HOUR);
  // BC years have no daylight saving.
  EXPECT_EQ(est->getOffset(0, 2009, 6, 15, 4, 43200000), -5 * HOUR);
}

TEST(TimeZone, SouthernHemisphereWrapsTheYear) {
  java_util_TimeZone* aet = java_util_TimeZone::getTimeZone("AET"_j);
  EXPECT_EQ(aet->getOffset(1, 2009, 0, 15, 5, 0), 11 * HOUR);
  EXPECT_EQ(aet->getOffset(1, 2009, 6, 15, 4, 0), 10 * HOUR);
}

TEST(TimeZone, GetOffsetRejectsArgumentsOutOfRange) {
  java_util_TimeZone* est = java_util_TimeZone::getTimeZone("EST"_j);
  struct Args {
    jint era, year, month, day, dayOfWeek, millis;
  };
  for (Args a : {Args{1, 2009, 12, 1, 1, 0}, Args{1, 2009, 0, 1, 1, 86400000}, Args{2, 2009, 0, 1, 1, 0},
                 Args{1, 2009, 1, 30, 1, 0}, Args{1, 2009, 0, 0, 1, 0}, Args{1, 2009, 0, 1, 8, 0},
                 Args{1, 2009, -1, 1, 1, 0}, Args{1, 2009, 0, 1, 1, -1}}) {
    try {
      est->getOffset(a.era, a.year, a.month, a.day, a.dayOfWeek, a.millis);
      ADD_FAILURE() << a.month << " " << a.day << " " << a.millis;
    } catch (java_lang_IllegalArgumentException* e) {
      EXPECT_EQ(e->getMessage(), nullptr);
    }
  }
  // February 29 is accepted whatever the year.
  EXPECT_EQ(est->getOffset(1, 2009, 1, 29, 1, 0), -5 * HOUR);
}

TEST(TimeZone, RuleDecodingMessages) {
  struct Case {
    jint sm, sd, sdw, st, em, ed, edw, et;
    const char* text;
  };
  const Case cases[] = {
      {12, 1, 0, 0, 9, 1, 0, 0, "Illegal start month 12"},
      {3, 1, 0, -1, 9, 1, 0, 0, "Illegal start time -1"},
      {3, 1, 0, 0, 9, 1, 0, 86400001, "Illegal end time 86400001"},
      {3, 1, 8, 0, 9, 1, 0, 0, "Illegal start day of week 8"},
      {3, 1, -9, 0, 9, 1, 0, 0, "Illegal start day of week 9"},
      {3, 6, 1, 0, 9, 1, 0, 0, "Illegal start day of week in month 6"},
      {3, 31, 0, 0, 9, 1, 0, 0, "Illegal start day 31"},
      {3, 1, 0, 0, 1, -29, -1, 0, "Illegal end day 29"},
      {3, 1, 0, 0, -1, 1, 0, 0, "Illegal end month -1"},
  };
  for (const Case& c : cases) {
    try {
      jnew<java_util_SimpleTimeZone>(0, "X"_j, c.sm, c.sd, c.sdw, c.st, c.em, c.ed, c.edw, c.et);
      ADD_FAILURE() << c.text;
    } catch (java_lang_IllegalArgumentException* e) {
      EXPECT_EQ(message(e), c.text);
    }
  }
  // A start day of 0 means no daylight saving, and the rest goes unchecked.
  auto* none = jnew<java_util_SimpleTimeZone>(0, "X"_j, 99, 0, 0, 0, 9, 1, 0, 0);
  EXPECT_FALSE(none->useDaylightTime());
}

TEST(TimeZone, RuleModesAndText) {
  auto* zone = java_util_ZoneTable::find("America/Sao_Paulo"_j);
  EXPECT_EQ(zone->startMode, java_util_SimpleTimeZone::DOW_GE_DOM_MODE);
  EXPECT_EQ(zone->startDayOfWeek, 1);
  auto* le = jnew<java_util_SimpleTimeZone>(0, "X"_j, 3, -10, -1, 0, 9, -1, 1, 0);
  EXPECT_EQ(le->startMode, java_util_SimpleTimeZone::DOW_LE_DOM_MODE);
  EXPECT_EQ(le->startDay, 10);
  EXPECT_EQ(le->endMode, java_util_SimpleTimeZone::DOW_IN_MONTH_MODE);
  // The last Sunday on or before April 10, 2009 is April 5.
  EXPECT_EQ(le->getOffset(1, 2009, 3, 4, 7, 0), 0);
  EXPECT_EQ(le->getOffset(1, 2009, 3, 5, 1, 0), HOUR);

  java_util_TimeZone* est = java_util_TimeZone::getTimeZone("EST"_j);
  std::string text = narrow(u16(est->toString()));
  EXPECT_EQ(text.substr(text.find('[')),
            "[id=EST,offset=-18000000,dstSavings=3600000,useDaylight=true,startYear=0,startMode=3,"
            "startMonth=3,startDay=1,startDayOfWeek=1,startTime=7200000,endMode=2,endMonth=9,endDay=-1,"
            "endDayOfWeek=1,endTime=7200000]");
  EXPECT_EQ(est->hashCode(), 3 ^ 1 ^ 1 ^ 7200000 ^ 9 ^ -1 ^ 1 ^ 7200000 ^ -18000000);
  EXPECT_FALSE(est->equals(java_util_TimeZone::getTimeZone("CST"_j)));
}

// The table's rule sets against Java 17's SimpleTimeZone with the same
// rules, on the change days and the days around them.
TEST(TimeZone, OffsetsAroundChangeDaysMatchJava) {
  auto cases = lines("zone");
  ASSERT_GT(cases.size(), 1000u);
  for (const auto& w : cases) {
    java_util_SimpleTimeZone* zone = java_util_ZoneTable::find(jstr(w[0]));
    ASSERT_NE(zone, nullptr);
    jint offset = zone->getOffset(1, jint(number(w[1])), jint(number(w[2])), jint(number(w[3])),
                                  jint(number(w[4])), jint(number(w[5])));
    EXPECT_EQ(offset, number(w[6])) << narrow(w[0]) << " " << narrow(w[1]) << "-" << narrow(w[2]) << "-"
                                    << narrow(w[3]) << " " << narrow(w[5]);
  }
}

// The default zone named by "user.timezone" goes through the alias table
// and then the short identifiers. The system's properties are left as
// they were: the test works on a table in front of them.
TEST(TimeZone, DefaultFromThePropertyThroughTheAliases) {
  java_util_Properties* systemProps = java_lang_System::getProperties();
  auto* props = jnew<java_util_Properties>(systemProps);
  java_lang_System::props = props;
  struct Case {
    java_lang_String* property;
    const char16_t* id;
  };
  for (Case c : {Case{"EST"_j, u"EST"}, Case{"EET"_j, u"ART"}, Case{"America/New_York"_j, u"EST"},
                 Case{"Asia/Jerusalem"_j, u"EET"}, Case{"Mars/Olympus"_j, u"GMT"}, Case{"GMT"_j, u"GMT"}}) {
    props->put("user.timezone"_j, c.property);
    java_util_TimeZone::defaultZone = nullptr;
    EXPECT_EQ(u16(java_util_TimeZone::getDefault()->ID), c.id) << narrow(u16(c.property));
  }
  java_lang_System::props = systemProps;
  java_util_TimeZone::defaultZone = nullptr;
}
