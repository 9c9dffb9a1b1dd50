#include <gc.h>
#include <gtest/gtest.h>

#include "lib/java/text/SimpleDateFormat.h"
#include "lib/java/util/GregorianCalendar.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;
using Cal = java_util_Calendar;

namespace {

java_text_SimpleDateFormat* gmtFormat(java_lang_String* pattern) {
  auto* f = jnew<java_text_SimpleDateFormat>(pattern, java_util_Locale::US);
  f->calendar->zone = java_util_TimeZone::getTimeZone("GMT"_j);
  return f;
}

jlong gmt(jint y, jint m, jint d, jint h = 0, jint mi = 0, jint s = 0, jint ms = 0) {
  auto* c = jnew<java_util_GregorianCalendar>(java_util_TimeZone::getTimeZone("GMT"_j));
  c->clear();
  c->set(y, m - 1, d);
  c->set(Cal::HOUR_OF_DAY, h);
  c->set(Cal::MINUTE, mi);
  c->set(Cal::SECOND, s);
  c->set(Cal::MILLISECOND, ms);
  return c->getTimeInMillis();
}

// Runs a collection in the middle of a parse and then reuses the freed
// memory for strings of its own, before handing over to the real format.
class test_CollectingNumberFormat : public java_text_NumberFormat {
  J_CLASS(test_CollectingNumberFormat)

public:
  explicit test_CollectingNumberFormat(java_text_NumberFormat* inner) : inner(inner) {}

  java_lang_Number* parse(java_lang_String* text, java_text_ParsePosition* pos) override {
    GC_gcollect();
    for (int i = 0; i < 20000; i++) jnew<java_lang_StringBuffer>()->append("#####")->toString();
    return inner->parse(text, pos);
  }
  java_lang_StringBuffer* format(jlong number, java_lang_StringBuffer* out, java_text_FieldPosition* pos) override {
    return inner->format(number, out, pos);
  }
  java_lang_StringBuffer* format(jdouble number, java_lang_StringBuffer* out,
                                 java_text_FieldPosition* pos) override {
    return inner->format(number, out, pos);
  }

  java_text_NumberFormat* inner;
};

J_DEFINE_CLASS(test_CollectingNumberFormat, java_text_NumberFormat, nullptr)

std::u16string formatted(const char16_t* pattern, jlong time) {
  std::u16string p(pattern);
  return u16(gmtFormat(jstr(p))->format(jnew<java_util_Date>(time)));
}

}  // namespace

// Every pattern letter, and a few patterns made of them, against Java 17
// in GMT for a table of instants.
TEST(SimpleDateFormat, FormatsLikeJava) {
  auto cases = lines("format");
  ASSERT_GT(cases.size(), 500u);
  for (const auto& w : cases) {
    if (w[0] == u"SSSS") continue;  // a departure, below
    EXPECT_EQ(u16(gmtFormat(jstr(w[0]))->format(jnew<java_util_Date>(number(w[1])))), w[2])
        << narrow(w[0]) << " at " << narrow(w[1]);
  }
}

// Where this system's formats part from Java's: short year runs always
// show two digits, five and more y letters four, S and SS show tenths and
// hundredths, and a zone without a name shows its offset.
TEST(SimpleDateFormat, FixedDepartures) {
  jlong t = gmt(2009, 5, 12, 13, 5, 9, 7);
  EXPECT_EQ(formatted(u"y", t), u"09");
  EXPECT_EQ(formatted(u"yyy", t), u"09");
  EXPECT_EQ(formatted(u"yyyyy", t), u"2009");
  EXPECT_EQ(formatted(u"S", t), u"0");
  EXPECT_EQ(formatted(u"SS", t), u"00");
  EXPECT_EQ(formatted(u"S SS SSSS", gmt(2009, 5, 12, 0, 0, 0, 987)), u"9 98 987");
  EXPECT_EQ(formatted(u"z", t), u"GMT+00:00");
  EXPECT_EQ(formatted(u"zzzz", t), u"GMT+00:00");
  EXPECT_EQ(formatted(u"y", gmt(12345, 1, 1)), u"45");
}

TEST(SimpleDateFormat, HighScoreStamp) {
  EXPECT_EQ(formatted(u"yyyyMMddhhmmssSSS", gmt(2009, 5, 12, 13, 5, 9, 7)), u"20090512010509007");
  EXPECT_EQ(formatted(u"yyyyMMddhhmmssSSS", gmt(2009, 5, 12)), u"20090512120000000");
  EXPECT_EQ(formatted(u"yyyyMMddhhmmssSSS", gmt(1999, 12, 31, 23, 59, 59, 999)), u"19991231115959999");

  auto* f = gmtFormat("yyyyMMddhhmmssSSS"_j);
  auto* pos = jnew<java_text_ParsePosition>(0);
  java_util_Date* parsed = f->parse("20090512010509007"_j, pos);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->getTime(), gmt(2009, 5, 12, 1, 5, 9, 7));
  EXPECT_EQ(pos->index, 17);
}

TEST(SimpleDateFormat, ZonesWithNamesAndOffsets) {
  jlong t = gmt(2009, 5, 12, 13, 5, 9, 7);
  auto* f = gmtFormat("EEE MMM dd HH:mm:ss zzz yyyy"_j);
  f->calendar->zone = java_util_TimeZone::getTimeZone("EST"_j);
  EXPECT_EQ(u16(f->format(jnew<java_util_Date>(t))), u"Tue May 12 09:05:09 GMT-04:00 2009");
  f->calendar->zone = java_util_TimeZone::getTimeZone("IST"_j);
  EXPECT_EQ(u16(f->format(jnew<java_util_Date>(t))), u"Tue May 12 18:35:09 GMT+05:30 2009");
  // The one named zone.
  auto* named = gmtFormat("z zzzz"_j);
  auto* casablanca = static_cast<java_util_TimeZone*>(java_util_TimeZone::getTimeZone("GMT"_j)->clone());
  casablanca->ID = "Africa/Casablanca"_j;
  named->calendar->zone = casablanca;
  EXPECT_EQ(u16(named->format(jnew<java_util_Date>(t))), u"GMT GMT");
}

TEST(SimpleDateFormat, HoursAndQuotes) {
  jlong halfPastMidnight = gmt(2009, 5, 12, 0, 30);
  EXPECT_EQ(formatted(u"h:mm a", halfPastMidnight), u"12:30 AM");
  EXPECT_EQ(formatted(u"k", halfPastMidnight), u"24");
  EXPECT_EQ(formatted(u"K", halfPastMidnight), u"0");
  EXPECT_EQ(formatted(u"'o''clock'", halfPastMidnight), u"o'clock");
  EXPECT_EQ(formatted(u"''", halfPastMidnight), u"'");
  EXPECT_EQ(formatted(u"''''", halfPastMidnight), u"''");
  EXPECT_EQ(formatted(u"'x''''y'", halfPastMidnight), u"x''y");
  EXPECT_EQ(formatted(u"hh' h'", halfPastMidnight), u"12 h");
  EXPECT_EQ(formatted(u"'unclosed", halfPastMidnight), u"unclosed");
}

TEST(SimpleDateFormat, IllegalLetterThrowsWhenFormatting) {
  auto* f = gmtFormat("yyyy-xx"_j);  // not checked when made
  try {
    f->format(jnew<java_util_Date>(0));
    ADD_FAILURE();
  } catch (java_lang_IllegalArgumentException* e) {
    EXPECT_EQ(u16(e->getMessage()), u"Illegal pattern character 'x'");
  }
}

TEST(SimpleDateFormat, FieldPositionOfALetter) {
  auto* f = gmtFormat("dd MMM yyyy"_j);
  auto* pos = jnew<java_text_FieldPosition>(2);  // M
  auto* out = f->format(jnew<java_util_Date>(gmt(2009, 5, 12)), jnew<java_lang_StringBuffer>(), pos);
  EXPECT_EQ(u16(out->toString()), u"12 May 2009");
  EXPECT_EQ(pos->beginIndex, 3);
  EXPECT_EQ(pos->endIndex, 6);
}

TEST(SimpleDateFormat, ParsesNamesNumbersAndZones) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
    jlong expected;
    jint endIndex;
  };
  const Case cases[] = {
      {u"EEE MMM dd HH:mm:ss zzz yyyy", u"Tue May 12 13:05:09 GMT+00:00 2009", gmt(2009, 5, 12, 13, 5, 9), 34},
      {u"EEE MMM dd HH:mm:ss zzz yyyy", u"tuesday MAY 12 13:05:09 GMT-0130 2009", gmt(2009, 5, 12, 14, 35, 9), 37},
      {u"dd MMMM yyyy", u"  1 february 2010", gmt(2010, 2, 1), 17},
      {u"yyyy-MM-dd HH:mm z", u"2009-05-12 13:05 +0200", gmt(2009, 5, 12, 11, 5), 22},
      {u"yyyy-MM-dd HH:mm z", u"2009-05-12 13:05 -5", gmt(2009, 5, 12, 18, 5), 19},
      {u"h:mm a", u"12:30 PM", gmt(1970, 1, 1, 12, 30), 8},
      {u"h:mm a", u"12:30 am", gmt(1970, 1, 1, 0, 30), 8},
      {u"k:mm", u"24:15", gmt(1970, 1, 1, 0, 15), 5},
      {u"G yyyy", u"BC 0044", -63524304000000LL, 7},
      {u"'day' D 'of' yyyy", u"day 60 of 2000", gmt(2000, 2, 29), 14},
  };
  for (const Case& c : cases) {
    auto* f = gmtFormat(jstr(c.pattern));
    auto* pos = jnew<java_text_ParsePosition>(0);
    java_util_Date* d = f->parse(jstr(c.text), pos);
    ASSERT_NE(d, nullptr) << narrow(c.text);
    EXPECT_EQ(d->getTime(), c.expected) << narrow(c.text);
    EXPECT_EQ(pos->index, c.endIndex) << narrow(c.text);
  }
}

// The literal texts between the fields are made for the parse alone and
// must survive collections while the fields are read.
TEST(SimpleDateFormat, LiteralTextSurvivesCollectionsDuringAParse) {
  auto* f = gmtFormat("'<'dd'>-<'MM'>-<'yyyy'> at <'HH'>'"_j);
  f->numberFormat = jnew<test_CollectingNumberFormat>(f->numberFormat);
  auto* pos = jnew<java_text_ParsePosition>(0);
  java_util_Date* d = f->parse("<12>-<05>-<2009> at <13>"_j, pos);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getTime(), gmt(2009, 5, 12, 13));
  EXPECT_EQ(pos->index, 24);
}

TEST(SimpleDateFormat, RejectsTextThatDoesNotFit) {
  struct Case {
    const char16_t* pattern;
    const char16_t* text;
  };
  const Case cases[] = {{u"yyyy-MM-dd", u"2009/05/12"}, {u"EEE", u"Xyz"}, {u"yyyyMMdd", u"2009"},
                        {u"'at' HH", u"on 12"}, {u"G yyyy", u"XX 2009"}, {u"HH z", u"12 CET"}};
  for (const Case& c : cases) {
    auto* pos = jnew<java_text_ParsePosition>(0);
    EXPECT_EQ(gmtFormat(jstr(c.pattern))->parse(jstr(c.text), pos), nullptr) << narrow(c.text);
    EXPECT_EQ(pos->index, 0);
  }
}

TEST(SimpleDateFormat, TwoDigitYearsFallInTheCenturyFromEightyYearsAgo) {
  auto* f = gmtFormat("yy-MM-dd"_j);
  jint startYear = f->defaultCenturyStartYear;
  auto parsedYear = [&](jint twoDigits) {
    char16_t text[16];
    text[0] = char16_t('0' + twoDigits / 10);
    text[1] = char16_t('0' + twoDigits % 10);
    std::u16string s = std::u16string(text, 2) + u"-06-15";
    java_util_Date* d = f->parse(jstr(s), jnew<java_text_ParsePosition>(0));
    auto* c = jnew<java_util_GregorianCalendar>(java_util_TimeZone::getTimeZone("GMT"_j));
    c->setTime(d);
    return c->get(Cal::YEAR);
  };
  jint below = (startYear + 99) % 100;  // the last year of the window
  EXPECT_EQ(parsedYear(below), startYear + 99);
  EXPECT_EQ(parsedYear((startYear + 1) % 100), startYear + 1);
  jint ambiguous = parsedYear(startYear % 100);
  EXPECT_TRUE(ambiguous == startYear || ambiguous == startYear + 100);
}

TEST(SimpleDateFormat, EqualityAndClone) {
  auto* a = gmtFormat("yyyy"_j);
  auto* b = gmtFormat("yyyy"_j);
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(a->hashCode(), "yyyy"_j->hashCode());
  EXPECT_FALSE(a->equals(gmtFormat("yy"_j)));
  auto* copy = static_cast<java_text_SimpleDateFormat*>(a->clone());
  EXPECT_NE(copy->calendar, a->calendar);
  EXPECT_TRUE(copy->equals(a));
}
