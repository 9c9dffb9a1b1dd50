#include <gtest/gtest.h>

#include "lib/java/text/DateFormatSymbols.h"
#include "lib/java/text/Utility.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;

TEST(DateFormatSymbols, TablesAndZoneRow) {
  auto* symbols = jnew<java_text_DateFormatSymbols>();
  EXPECT_EQ(java_text_DateFormatSymbols::months->length, 13);
  EXPECT_EQ(u16(java_text_DateFormatSymbols::months->data[12]), u"");
  EXPECT_EQ(u16(java_text_DateFormatSymbols::shortWeekdays->data[1]), u"Sun");
  EXPECT_EQ(u16(java_text_DateFormatSymbols::patternChars), u"GyMdkHmsSEDFwWahKz");
  EXPECT_EQ(symbols->getZoneIndex("africa/CASABLANCA"_j), 0);
  EXPECT_EQ(symbols->getZoneIndex("GMT"_j), -1);
  EXPECT_EQ(symbols->hashCode(), "Africa/Casablanca"_j->hashCode() ^ 0);  // the four "GMT" cancel out
  EXPECT_TRUE(symbols->equals(jnew<java_text_DateFormatSymbols>()));
  EXPECT_FALSE(symbols->equals("x"_j));
}

TEST(TextUtility, DeepEquality) {
  EXPECT_TRUE(java_text_Utility::objectEquals(nullptr, nullptr));
  EXPECT_FALSE(java_text_Utility::objectEquals(nullptr, "a"_j));
  EXPECT_FALSE(java_text_Utility::objectEquals("a"_j, nullptr));
  auto* a = jArrayOf<java_lang_Object*>("x"_j, jArrayOf<jint>(1, 2), jArrayOf<java_lang_Object*>("y"_j));
  auto* b = jArrayOf<java_lang_Object*>(jstr(u"x"), jArrayOf<jint>(1, 2), jArrayOf<java_lang_Object*>(jstr(u"y")));
  EXPECT_TRUE(java_text_Utility::objectEquals(a, b));
  b->data[1] = jArrayOf<jint>(1, 3);
  EXPECT_FALSE(java_text_Utility::objectEquals(a, b));
  EXPECT_FALSE(java_text_Utility::objectEquals(jArrayOf<jint>(1), jArrayOf<jint>(1, 2)));
  EXPECT_FALSE(java_text_Utility::objectEquals(jArrayOf<jint>(1), jArrayOf<java_lang_Object*>(nullptr)));
  EXPECT_TRUE(java_text_Utility::arrayRegionMatches(jArrayOf<jint>(5, 1, 2), 1, jArrayOf<jint>(1, 2, 9), 0, 2));
}
