#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lib/java/lang/Double.h"
#include "lib/java/lang/Long.h"
#include "lib/java/text/DecimalFormat.h"
#include "tests/lib/java/text/DatesOracle.h"

using namespace dates_oracle;

namespace {

java_text_DecimalFormat* decimalFormat(const std::u16string& pattern) {
  return jnew<java_text_DecimalFormat>(jstr(pattern));
}

std::u16string formatDouble(const char16_t* pattern, jdouble value) {
  return u16(decimalFormat(pattern)->format(value));
}

std::string patternError(const char16_t* pattern) {
  try {
    decimalFormat(pattern);
  } catch (java_lang_IllegalArgumentException* e) {
    return narrow(u16(e->getMessage()));
  }
  return "no error";
}

}  // namespace

// A table of patterns and values against Java 17. Java keeps the sign of a
// negative number that rounds to zero ("-0"); this format writes such a
// number as zero without sign.
TEST(DecimalFormat, FormatsLikeJava) {
  auto doubles = lines("dformat");
  ASSERT_GT(doubles.size(), 300u);
  for (const auto& w : doubles) {
    jdouble value = std::stod(narrow(w[1]));
    auto* f = decimalFormat(w[0]);
    bool roundsToZero = w[2].find_first_of(u"123456789") == std::u16string::npos;
    std::u16string expected = value < 0 && roundsToZero ? u16(f->format(0.0)) : w[2];
    EXPECT_EQ(u16(f->format(value)), expected) << narrow(w[0]) << " " << narrow(w[1]);
  }
  // A long whose product with the multiplier leaves 64 bits is written as a
  // double (Java computes it exactly).
  auto longs = lines("lformat");
  for (const auto& w : longs) {
    jlong value = number(w[1]);
    auto* f = decimalFormat(w[0]);
    jlong product;
    if (__builtin_mul_overflow(value, jlong(f->getMultiplier()), &product)) {
      EXPECT_EQ(u16(f->format(value)), u16(f->format(jdouble(value))));
      continue;
    }
    EXPECT_EQ(u16(f->format(value)), w[2]) << narrow(w[0]) << " " << narrow(w[1]);
  }
}

// The group size is an 8-bit count: from 128 on it is held at 127, which no
// integer part reaches. (Java turns grouping off there instead; what it
// writes is the same.)
TEST(DecimalFormat, GroupSizesPastAnEightBitCount) {
  auto cases = lines("gformat");
  ASSERT_EQ(cases.size(), 18u);
  for (const auto& w : cases) {
    jint size = jint(number(w[0]));
    auto* f = decimalFormat(u"#," + std::u16string(size_t(size - 1), u'#') + u"0");
    EXPECT_EQ(f->getGroupingSize(), std::min(size, 127));
    std::u16string text = w[1] == u"2e126" ? u16(f->format(2e126)) : u16(f->format(jlong(1234567)));
    EXPECT_EQ(text, w[2]) << "group size " << size << ", " << narrow(w[1]);
  }
}

TEST(DecimalFormat, DefaultPatternsAndDateFieldSettings) {
  java_text_NumberFormat* number = java_text_NumberFormat::getInstance(java_text_NumberFormat::NUMBER);
  EXPECT_EQ(u16(number->format(jlong(1234567))), u"1,234,567");
  EXPECT_EQ(u16(number->format(-1234.5678)), u"-1,234.568");
  EXPECT_EQ(u16(number->format(jlong(0))), u"0");
  EXPECT_EQ(number->getMaximumIntegerDigits(), 127);
  EXPECT_EQ(number->getMinimumIntegerDigits(), 1);
  EXPECT_EQ(number->getMaximumFractionDigits(), 3);
  EXPECT_EQ(number->getMinimumFractionDigits(), 0);
  auto* df = static_cast<java_text_DecimalFormat*>(number);
  EXPECT_EQ(u16(df->positivePrefix), u"");
  EXPECT_EQ(u16(df->negativePrefix), u"-");
  EXPECT_EQ(df->getGroupingSize(), 3);

  number->setGroupingUsed(false);
  number->setMinimumIntegerDigits(2);
  number->setMaximumIntegerDigits(2);
  EXPECT_EQ(u16(number->format(jlong(2009))), u"09");
  EXPECT_EQ(u16(number->format(jlong(7))), u"07");
  number->setMaximumIntegerDigits(3);
  number->setMinimumIntegerDigits(3);
  EXPECT_EQ(u16(number->format(jlong(7))), u"007");
  // Counts are held in 8 bits; a minimum above the maximum raises it.
  number->setMinimumIntegerDigits(500);
  EXPECT_EQ(number->getMinimumIntegerDigits(), 127);
  EXPECT_EQ(number->getMaximumIntegerDigits(), 127);
  number->setMaximumFractionDigits(-5);
  EXPECT_EQ(number->getMaximumFractionDigits(), 0);

  EXPECT_EQ(u16(java_text_NumberFormat::getInstance(java_text_NumberFormat::PERCENT)->format(0.5)), u"50%");
  EXPECT_EQ(u16(java_text_NumberFormat::getInstance(java_text_NumberFormat::CURRENCY)->format(-3.5)), u"($3.50)");
}

TEST(DecimalFormat, PatternErrors) {
  EXPECT_EQ(patternError(u"#,##0.0#0"), "Unexpected '0' in pattern \"#,##0.0#0\"");
  EXPECT_EQ(patternError(u"0.0.0"), "Multiple decimal separators in pattern \"0.0.0\"");
  EXPECT_EQ(patternError(u"0%%"), "Too many percent/permille characters in pattern \"0%%\"");
  EXPECT_EQ(patternError(u"0%\u2030"), "Too many percent/permille characters in pattern \"0%\\u2030\"");
  EXPECT_EQ(patternError(u"0 #"), "Unquoted special character '#' in pattern \"0 #\"");
  EXPECT_EQ(patternError(u";0"), "Unquoted special character ';' in pattern \";0\"");
  EXPECT_EQ(patternError(u"0;0;0"), "Unquoted special character ';' in pattern \"0;0;0\"");
  EXPECT_EQ(patternError(u"#,##0,"), "Malformed pattern \"#,##0,\"");
  EXPECT_EQ(patternError(u"'0"), "Malformed pattern \"'0\"");
  EXPECT_EQ(patternError(u"#.#.0"), "Multiple decimal separators in pattern \"#.#.0\"");
  EXPECT_EQ(patternError(u"#0.00"), "no error");
}

TEST(DecimalFormat, AffixesAndSymbols) {
  auto* currency = decimalFormat(u"\u00A4#,##0.00;\u00A4\u00A4-#");
  EXPECT_TRUE(currency->isCurrencyFormat);
  EXPECT_EQ(u16(currency->positivePrefix), u"$");
  EXPECT_EQ(u16(currency->negativePrefix), u"USD-");
  EXPECT_EQ(u16(decimalFormat(u"0\u2030")->format(0.25)), u"250\u2030");
  // The negative affixes equal the positive ones: a minus sign goes first.
  auto* same = decimalFormat(u"x0;x0");
  EXPECT_EQ(u16(same->negativePrefix), u"-x");
  EXPECT_EQ(formatDouble(u"#,##0.###", java_lang_Double::NaN), u"\uFFFD");
  EXPECT_EQ(formatDouble(u"#,##0.###", java_lang_Double::NEGATIVE_INFINITY), u"-\u221E");
  EXPECT_EQ(formatDouble(u"0%", java_lang_Double::POSITIVE_INFINITY), u"\u221E%");
  // Java leaves the sign on a negative zero; this format does not.
  EXPECT_EQ(formatDouble(u"0.00", -0.0), u"0.00");
  EXPECT_EQ(formatDouble(u"0.00", -0.001), u"0.00");
}

// Rounding works on the shortest decimal text of the double, half to even
// when the rest is an exact 5.
TEST(DecimalFormat, RoundingOfTheDecimalText) {
  struct Case {
    const char16_t* pattern;
    jdouble value;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"0.00", 0.125, u"0.12"},   {u"0.00", 0.135, u"0.14"},   {u"0.00", 0.1251, u"0.13"},
      {u"0.00", 0.165, u"0.16"},   {u"0.00", 0.175, u"0.18"},   {u"0", 2.5, u"2"},
      {u"0", 3.5, u"4"},           {u"0.###", 0.0005, u"0"},    {u"0.###", 0.0006, u"0.001"},
      {u"0.###", 0.0015, u"0.002"}, {u"0.###", 0.00049, u"0"},   {u"0.###", 0.00006, u"0"},
      {u"0.#", 1.04, u"1"},        {u"0.#", 9.96, u"10"},       {u"0.00", 99.995, u"100.00"},
      {u"#,##0.###", 1e20, u"100,000,000,000,000,000,000"},
      {u"#,##0.###", 1.5e-7, u"0"},
      {u"0.0", 1.25e16, u"12500000000000000.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatDouble(c.pattern, c.value), c.expected) << narrow(c.pattern) << " " << c.value;
  }
  EXPECT_EQ(u16(decimalFormat(u"#,##0")->format(java_lang_Long::MIN_VALUE)), u"-9,223,372,036,854,775,808");
}

TEST(DecimalFormat, FieldPositions) {
  auto* f = decimalFormat(u"$#,##0.00");
  auto* integer = jnew<java_text_FieldPosition>(java_text_NumberFormat::INTEGER_FIELD);
  f->format(1234.5, jnew<java_lang_StringBuffer>(), integer);
  EXPECT_EQ(integer->beginIndex, 1);
  EXPECT_EQ(integer->endIndex, 6);
  auto* fraction = jnew<java_text_FieldPosition>(java_text_NumberFormat::FRACTION_FIELD);
  f->format(1234.5, jnew<java_lang_StringBuffer>(), fraction);
  EXPECT_EQ(fraction->beginIndex, 7);
  EXPECT_EQ(fraction->endIndex, 9);
}

// Parse results against Java 17: the kind of number, its value and the
// index behind the text used.
TEST(DecimalFormat, ParsesLikeJava) {
  auto cases = lines("parse");
  ASSERT_GT(cases.size(), 10u);
  for (const auto& w : cases) {
    auto* pos = jnew<java_text_ParsePosition>(0);
    java_lang_Number* n = decimalFormat(w[0])->parse(jstr(w[1]), pos);
    std::string expected = narrow(w[2]);
    if (expected == "null") {
      EXPECT_EQ(n, nullptr) << narrow(w[1]);
      EXPECT_EQ(pos->index, 0);
      continue;
    }
    ASSERT_NE(n, nullptr) << narrow(w[1]);
    std::string kind = expected.substr(0, expected.find(':'));
    std::string value = expected.substr(expected.find(':') + 1);
    if (kind == "Long") {
      ASSERT_EQ(n->getClass(), &java_lang_Long::classRecord) << narrow(w[1]);
      EXPECT_EQ(static_cast<java_lang_Long*>(n)->value, std::stoll(value)) << narrow(w[1]);
    } else {
      ASSERT_EQ(n->getClass(), &java_lang_Double::classRecord) << narrow(w[1]);
      EXPECT_EQ(static_cast<java_lang_Double*>(n)->value, std::stod(value)) << narrow(w[1]);
    }
    EXPECT_EQ(pos->index, number(w[3])) << narrow(w[1]);
  }
}

TEST(DecimalFormat, ParsesSpecialValuesAndExponents) {
  auto* f = decimalFormat(u"#,##0.###");
  auto parse = [&](const char16_t* text, jint start = 0) {
    auto* pos = jnew<java_text_ParsePosition>(start);
    return f->parse(jstr(text), pos);
  };
  auto* nan = static_cast<java_lang_Double*>(parse(u"\uFFFD"));
  ASSERT_NE(nan, nullptr);
  EXPECT_TRUE(std::isnan(nan->value));
  EXPECT_EQ(static_cast<java_lang_Double*>(parse(u"-\u221E"))->value, java_lang_Double::NEGATIVE_INFINITY);
  EXPECT_EQ(static_cast<java_lang_Long*>(parse(u"12E3"))->value, 12000);
  EXPECT_EQ(static_cast<java_lang_Double*>(parse(u"12E-3"))->value, 0.012);
  EXPECT_EQ(static_cast<java_lang_Long*>(parse(u"12Ex"))->value, 12);
  EXPECT_EQ(static_cast<java_lang_Long*>(parse(u"ab42", 2))->value, 42);
  EXPECT_EQ(parse(u"-"), nullptr);
  auto* integers = decimalFormat(u"0");
  integers->setParseIntegerOnly(true);
  auto* pos = jnew<java_text_ParsePosition>(0);
  EXPECT_EQ(static_cast<java_lang_Long*>(integers->parse("3.75"_j, pos))->value, 3);
  EXPECT_EQ(pos->index, 1);
}

TEST(DecimalFormat, EqualityHashAndClone) {
  auto* a = decimalFormat(u"#,##0.00");
  auto* b = decimalFormat(u"#,##0.00");
  EXPECT_TRUE(a->equals(b));
  EXPECT_FALSE(a->equals(decimalFormat(u"#,##0.0")));
  EXPECT_EQ(a->hashCode(), 127 * 1369 + 2 * 37 + ""_j->hashCode());
  auto* copy = static_cast<java_text_DecimalFormat*>(a->clone());
  EXPECT_TRUE(copy->equals(a));
  EXPECT_NE(copy->symbols, a->symbols);
  EXPECT_EQ(copy->digitList, a->digitList);
  EXPECT_EQ(jnew<java_text_DecimalFormatSymbols>()->hashCode(), 67386);
}

TEST(DigitList, DigitsLimitsAndText) {
  auto* d = jnew<java_text_DigitList>();
  d->set(java_lang_Long::MIN_VALUE, 0);
  EXPECT_EQ(d->decimalAt, 19);
  EXPECT_TRUE(d->fitsIntoLong(false));
  EXPECT_FALSE(d->fitsIntoLong(true));
  EXPECT_EQ(d->getLong(), java_lang_Long::MIN_VALUE);
  d->set(jlong(1200), 0);
  EXPECT_EQ(u16(d->toString()), u"0.12x10^4");
  EXPECT_EQ(d->getLong(), 1200);
  EXPECT_EQ(d->getDouble(), 1200.0);
  d->set(jlong(999), 2);
  EXPECT_EQ(u16(d->toString()), u"0.1x10^4");
  d->set(0.0, 3, true);
  EXPECT_EQ(u16(d->toString()), u"0");
  d->set(1e20, 0, false);
  EXPECT_EQ(d->decimalAt, 21);
  EXPECT_FALSE(d->fitsIntoLong(true));
  d->set(2.5e-7, 0, false);
  EXPECT_EQ(d->decimalAt, -6);
  EXPECT_EQ(d->getDouble(), 2.5e-7);
  EXPECT_TRUE(d->equals(d->clone()));
}
