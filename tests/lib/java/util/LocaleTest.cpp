#include <gtest/gtest.h>

#include "lib/java/util/Locale.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;

TEST(Locale, DefaultEnglishAndUs) {
  EXPECT_EQ(u16(java_util_Locale::getDefault()->toString()), u"EN");
  EXPECT_EQ(u16(java_util_Locale::US->toString()), u"en_US");
  EXPECT_EQ(u16(java_util_Locale::ENGLISH->toString()), u"en");
  EXPECT_EQ(u16(jnew<java_util_Locale>("tr"_j, ""_j, ""_j)->toString()), u"tr");
  // A variant shows only with a country.
  EXPECT_EQ(u16(jnew<java_util_Locale>("de"_j, ""_j, "x"_j)->toString()), u"de");
  EXPECT_EQ(u16(jnew<java_util_Locale>("de"_j, "ch"_j, "posix"_j)->toString()), u"de_CH_POSIX");
}

TEST(Locale, UpperCasesCountryAndVariantUnitByUnit) {
  auto* locale = jnew<java_util_Locale>("xx"_j, jstr(u"\u00e9\u00df\u00ff"), jstr(u"ab"));
  EXPECT_EQ(u16(locale->country), u"\u00c9\u00df\u0178");
  EXPECT_EQ(u16(locale->variant), u"AB");
  EXPECT_EQ(u16(locale->language), u"xx");  // as given
}

TEST(Locale, EqualityAndHash) {
  auto* a = jnew<java_util_Locale>("en"_j, "us"_j, ""_j);
  EXPECT_TRUE(a->equals(java_util_Locale::US));
  EXPECT_EQ(a->hashCode(), "en"_j->hashCode() ^ "US"_j->hashCode() ^ ""_j->hashCode());
  EXPECT_FALSE(a->equals(java_util_Locale::ENGLISH));
  EXPECT_FALSE(a->equals("en_US"_j));
  auto* copy = static_cast<java_util_Locale*>(a->clone());
  EXPECT_NE(copy, a);
  EXPECT_TRUE(copy->equals(a));
}
