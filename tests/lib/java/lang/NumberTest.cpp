// Boxed numbers, number text, character digits and Math, checked against
// Java 17 where the class library follows the classic one and against the
// system's own rules where it departs ("%.16g" output, "%lg"-style input,
// no '+' sign in integer text).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "lib/java/lang/Boolean.h"
#include "lib/java/lang/Character.h"
#include "lib/java/lang/Double.h"
#include "lib/java/lang/Float.h"
#include "lib/java/lang/Integer.h"
#include "lib/java/lang/Long.h"
#include "lib/java/lang/Math.h"
#include "tests/lib/java/lang/JavaOracle.h"

namespace {

java_lang_String* str(const std::u16string& text) {
  auto* units = jNewArray<jchar>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) units->data[i] = text[i];
  return jnew<java_lang_String>(units, 0, jint(text.size()));
}

// "NFE:" and the message, or the value's text.
template <class F>
std::string outcome(F parse) {
  try {
    return std::to_string(parse());
  } catch (java_lang_NumberFormatException* e) {
    return "NFE:" + oracleText(e->getMessage());
  }
}

const jint kInts[] = {0, 1, -1, 5, -5, 9, 10, 99, 100, -100, 101, 999, 1000, 12345, -98765, 1000000,
                      2147483647, -2147483647 - 1, -2147483647, 1234567890, 65536, 0x7f, 0xabcdef};
const jlong kLongs[] = {0, 1, -1, 35, 36, -36, 1000000007, 4294967296LL, -4294967296LL,
                        9223372036854775807LL, -9223372036854775807LL - 1, 0x123456789abcdefLL};

}  // namespace

JAVA_ORACLE_PROGRAM(IntText) {
  std::ostringstream java;
  java << "public class IntText { public static void main(String[] a) {\n int[] is = {";
  for (jint i : kInts) java << i << ",";
  java << "};\n long[] ls = {";
  for (jlong v : kLongs) java << v << "L,";
  java << "};\n"
          " for (int i : is) System.out.println(Integer.toString(i) + \" \" + Integer.toHexString(i) + \" \""
          " + Integer.toOctalString(i) + \" \" + Integer.toBinaryString(i));\n"
          " for (long v : ls) for (int r = 1; r <= 37; r += 3) System.out.println(Long.toString(v, r));\n"
          "}}\n";
  return java.str();
}

TEST(Integer, TextOfIntsAndLongsMatchesJava) {
  REQUIRE_ORACLE(expected, "IntText");
  std::vector<std::string> actual;
  for (jint i : kInts) {
    actual.push_back(oracleText(java_lang_Integer::toString(i)) + " " +
                     oracleText(java_lang_Integer::toUnsignedString(i, 4)) + " " +
                     oracleText(java_lang_Integer::toUnsignedString(i, 3)) + " " +
                     oracleText(java_lang_Integer::toUnsignedString(i, 1)));
  }
  for (jlong v : kLongs) {
    for (jint r = 1; r <= 37; r += 3) actual.push_back(oracleText(java_lang_Long::toString(v, r)));
  }
  EXPECT_EQ(actual, *expected);
}

TEST(Integer, TextOfIntsAsTheRuntimeHelpersWriteIt) {
  for (jint i : kInts) {
    EXPECT_EQ(oracleText(java_lang_Integer::toString(i)), oracleText(jIntToString(i)));
    for (jint shift : {1, 3, 4}) {
      EXPECT_EQ(oracleText(java_lang_Integer::toUnsignedString(i, shift)),
                oracleText(jUnsignedToString(uint32_t(i), shift)));
    }
  }
  for (jlong v : kLongs) {
    for (jint radix : {0, 2, 10, 16, 36, 37}) {
      EXPECT_EQ(oracleText(java_lang_Long::toString(v, radix)), oracleText(jLongToString(v, radix)));
    }
  }
  EXPECT_EQ(oracleText(java_lang_Integer::toString(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(oracleText(java_lang_Integer::toUnsignedString(-1, 4)), "ffffffff");
  EXPECT_EQ(oracleText(java_lang_Integer::toUnsignedString(0, 4)), "0");
}

namespace {

struct ParseCase {
  std::u16string text;
  jint radix;
};

// Texts both parsers judge alike: no '+' sign (Java 17 takes one, this
// system does not).
const ParseCase kParseCases[] = {
    {u"0", 10}, {u"-0", 10}, {u"7f", 16}, {u"7F", 16}, {u"zz", 36}, {u"z", 10}, {u"-", 10}, {u"", 10},
    {u"12a", 10}, {u" 1", 10}, {u"1 ", 10}, {u"2147483647", 10}, {u"2147483648", 10},
    {u"-2147483648", 10}, {u"-2147483649", 10}, {u"ffffffff", 16}, {u"-80000000", 16},
    {u"1111", 2}, {u"12", 2}, {u"9223372036854775807", 10}, {u"9223372036854775808", 10},
    {u"-9223372036854775808", 10}, {u"-9223372036854775809", 10}, {u"00000000000000000000042", 10},
    {u"\u0661\u0662", 10}, {u"\uff11\uff10", 10}, {u"\uff41", 16}, {u"1", 1}, {u"1", 37}, {u"--1", 10},
};

}  // namespace

JAVA_ORACLE_PROGRAM(IntParse) {
  std::ostringstream java;
  java << "public class IntParse {\n"
          " static String p(String s, int r) { try { return \"\" + Integer.parseInt(s, r); }"
          " catch (NumberFormatException e) { return \"NFE\"; } }\n"
          " static String q(String s, int r) { try { return \"\" + Long.parseLong(s, r); }"
          " catch (NumberFormatException e) { return \"NFE\"; } }\n"
          " public static void main(String[] a) {\n";
  for (const ParseCase& c : kParseCases) {
    java << "  System.out.println(p(" << javaLiteral(c.text) << ", " << c.radix << ") + \" \" + q("
         << javaLiteral(c.text) << ", " << c.radix << "));\n";
  }
  java << "}}\n";
  return java.str();
}

TEST(Integer, ParsingMatchesJavaOnSharedSyntax) {
  REQUIRE_ORACLE(expected, "IntParse");
  std::vector<std::string> actual;
  auto valueOrNFE = [](std::string o) { return o.rfind("NFE:", 0) == 0 ? std::string("NFE") : o; };
  for (const ParseCase& c : kParseCases) {
    java_lang_String* s = str(c.text);
    actual.push_back(valueOrNFE(outcome([&] { return java_lang_Integer::parseInt(s, c.radix); })) + " " +
                     valueOrNFE(outcome([&] { return java_lang_Long::parseLong(s, c.radix); })));
  }
  EXPECT_EQ(actual, *expected);
}

TEST(Integer, ParseFailuresCarryTheirMessages) {
  EXPECT_EQ(outcome([] { return java_lang_Integer::parseInt(nullptr, 10); }), "NFE:null");
  EXPECT_EQ(outcome([] { return java_lang_Integer::parseInt("1"_j, 37); }),
            "NFE:radix 37 greater than Character.MAX_RADIX");
  EXPECT_EQ(outcome([] { return java_lang_Long::parseLong("1"_j, 1); }),
            "NFE:radix 1 less than Character.MIN_RADIX");
  for (java_lang_String* bad : {"-"_j, ""_j, "+5"_j, "2147483648"_j}) {
    EXPECT_EQ(outcome([&] { return java_lang_Integer::parseInt(bad, 10); }), "NFE:" + oracleText(bad));
  }
  EXPECT_EQ(outcome([] { return java_lang_Long::parseLong("+5"_j, 10); }), "NFE:+5");
  EXPECT_EQ(java_lang_Integer::valueOf("-42"_j)->intValue(), -42);
}

JAVA_ORACLE_PROGRAM(CharDigits) {
  // Every unit that is a digit in radix 36 or a decimal digit, with its value.
  return
      "public class CharDigits { public static void main(String[] a) {\n"
      " StringBuilder b = new StringBuilder();\n"
      " for (int c = 0; c < 65536; c++) { int d = Character.digit((char) c, 36);"
      " boolean dec = Character.isDigit((char) c);\n"
      "  if (d >= 0 || dec) b.append(Integer.toHexString(c)).append(' ').append(d).append(' ').append(dec).append('\\n'); }\n"
      " System.out.print(b);\n"
      " System.out.println(Character.digit('z', 10) + \" \" + Character.digit('7', 1) + \" \" + Character.digit('7', 37));\n"
      "}}\n";
}

TEST(Character, DigitsOfEveryUnitMatchJava) {
  REQUIRE_ORACLE(expected, "CharDigits");
  std::vector<std::string> actual;
  for (jint c = 0; c < 65536; c++) {
    jint d = java_lang_Character::digit(jchar(c), 36);
    bool dec = java_lang_Character::isDigit(jchar(c));
    if (d < 0 && !dec) continue;
    std::ostringstream line;
    line << std::hex << c << std::dec << " " << d << " " << (dec ? "true" : "false");
    actual.push_back(line.str());
  }
  actual.push_back(std::to_string(java_lang_Character::digit('z', 10)) + " " +
                   std::to_string(java_lang_Character::digit('7', 1)) + " " +
                   std::to_string(java_lang_Character::digit('7', 37)));
  EXPECT_EQ(actual, *expected);
  EXPECT_EQ(java_lang_Character::digit('z', 36), 35);
  EXPECT_TRUE(java_lang_Character::isDigit(u'\u0660'));
  EXPECT_EQ(java_lang_Character::toLowerCase('A'), 'a');
  EXPECT_EQ(java_lang_Character::toUpperCase(u'\u00ff'), u'\u0178');
}

namespace {

const jfloat kFloats[] = {0.0f, -0.0f, 0.5f, -0.5f, 1.5f, 2.5f, -2.5f, 0.49999997f, -0.49999997f, 1e9f, 3e9f,
                          -3e9f, 2147483520.0f, 2147483648.0f, -2147483648.0f, 8388609.0f, 1e-30f, -7.7f,
                          std::numeric_limits<jfloat>::infinity(), -std::numeric_limits<jfloat>::infinity(),
                          std::numeric_limits<jfloat>::quiet_NaN()};

std::string floatLiteral(jfloat f) {
  return "Float.intBitsToFloat(" + std::to_string(std::bit_cast<jint>(f)) + ")";
}

std::string doubleLiteral(jdouble d) {
  return "Double.longBitsToDouble(" + std::to_string(std::bit_cast<jlong>(d)) + "L)";
}

const jdouble kDoubles[] = {0.0, -0.0, 2.7, -2.7, 2147483647.9, 2147483648.0, -2147483649.0, 1e300, -1e300,
                            std::numeric_limits<jdouble>::infinity(), std::numeric_limits<jdouble>::quiet_NaN()};

}  // namespace

JAVA_ORACLE_PROGRAM(FloatOps) {
  std::ostringstream java;
  java << "public class FloatOps { public static void main(String[] a) {\n float[] f = {";
  for (jfloat x : kFloats) java << floatLiteral(x) << ",";
  java << "};\n double[] d = {";
  for (jdouble x : kDoubles) java << doubleLiteral(x) << ",";
  java << "};\n"
          " for (float x : f) System.out.println(Math.round(x) + \" \" + (int) x + \" \" + new Float(x).hashCode());\n"
          " for (float x : f) for (float y : f) System.out.print(Float.floatToRawIntBits(Math.max(x, y)) + \" \");\n"
          " System.out.println();\n"
          " for (double x : d) System.out.println((int) x + \" \" + new Double(x).hashCode());\n"
          "}}\n";
  return java.str();
}

TEST(Math, RoundMaxAndIntConversionsMatchJava) {
  REQUIRE_ORACLE(expected, "FloatOps");
  std::vector<std::string> actual;
  for (jfloat x : kFloats) {
    actual.push_back(std::to_string(java_lang_Math::round(x)) + " " +
                     std::to_string(jnew<java_lang_Float>(x)->intValue()) + " " +
                     std::to_string(jnew<java_lang_Float>(x)->hashCode()));
  }
  std::string maxima;
  for (jfloat x : kFloats) {
    for (jfloat y : kFloats) maxima += std::to_string(std::bit_cast<jint>(java_lang_Math::max(x, y))) + " ";
  }
  actual.push_back(maxima);
  for (jdouble x : kDoubles) {
    actual.push_back(std::to_string(jnew<java_lang_Double>(x)->intValue()) + " " +
                     std::to_string(jnew<java_lang_Double>(x)->hashCode()));
  }
  EXPECT_EQ(actual, *expected);
}

TEST(Double, PrintsWithSixteenSignificantDigits) {
  struct Case {
    jdouble value;
    const char* text;
  } cases[] = {{1.0, "1"}, {0.5, "0.5"}, {100.0, "100"}, {0.1, "0.1"}, {jdouble(0.1f), "0.1000000014901161"},
               {-2.25, "-2.25"}, {1e16, "1e+16"}, {1234567890123456.0, "1234567890123456"},
               {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.0 / 3.0, "0.3333333333333333"}, {0.0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(oracleText(java_lang_Double::toString(c.value)), c.text) << c.text;
  EXPECT_EQ(oracleText(jnew<java_lang_Float>(0.1f)->toString()), "0.1000000014901161");
  EXPECT_EQ(oracleText(jnew<java_lang_Double>(2.5)->toString()), "2.5");
}

namespace {

// Texts that Java 17 and this system read as the same number.
const std::u16string kSharedDoubleTexts[] = {
    u"2.5", u"-0.125", u"1e10", u"1E-5", u"-1.5e+3", u".5", u"5.", u"0", u"-0", u"+3.25", u"123456789.123456789",
    u"1.7976931348623157e308", u"4.9e-324", u"2.2250738585072014E-308", u"0.1", u"  7.25", u"1e400", u"1e-400",
    u"00012.50"};

}  // namespace

JAVA_ORACLE_PROGRAM(DoubleParse) {
  std::ostringstream java;
  java << "public class DoubleParse { public static void main(String[] a) {\n";
  for (const std::u16string& t : kSharedDoubleTexts) {
    java << " System.out.println(Double.doubleToRawLongBits(Double.parseDouble(" << javaLiteral(t) << ")));\n";
  }
  java << "}}\n";
  return java.str();
}

TEST(Double, ParsingMatchesJavaOnSharedSyntax) {
  REQUIRE_ORACLE(expected, "DoubleParse");
  std::vector<std::string> actual;
  for (const std::u16string& t : kSharedDoubleTexts) {
    actual.push_back(std::to_string(std::bit_cast<jlong>(java_lang_Double::parseDouble(str(t)))));
  }
  EXPECT_EQ(actual, *expected);
}

TEST(Double, ParsingReadsTheLongestDecimalPrefixOnly) {
  struct Case {
    std::u16string text;
    jdouble value;
  } accepted[] = {{u" 2.5x", 2.5}, {u"0x10", 0.0}, {u"1e", 1.0}, {u"1e+", 1.0}, {u"-2.e3z", -2000.0},
                  {u"\t\n3", 3.0}, {u"12,5", 12.0}, {u"7d", 7.0}, {u"1.5.5", 1.5}};
  for (const Case& c : accepted) {
    EXPECT_EQ(java_lang_Double::parseDouble(str(c.text)), c.value) << oracleText(str(c.text));
  }
  const std::u16string rejected[] = {u"", u"   ", u"x", u"inf", u"Infinity", u"nan", u"NaN", u"-", u".", u"+.",
                                     u"e5", u"\u0661", u"- 1"};
  for (const std::u16string& t : rejected) {
    java_lang_String* s = str(t);
    try {
      java_lang_Double::parseDouble(s);
      ADD_FAILURE() << "accepted " << oracleText(s);
    } catch (java_lang_NumberFormatException* e) {
      EXPECT_EQ(e->getMessage(), s);
    }
  }
  EXPECT_EQ(java_lang_Double::valueOf("0.25"_j)->doubleValue(), 0.25);
  EXPECT_EQ(java_lang_Float::valueOf("0.1"_j)->floatValue(), 0.1f);
}

TEST(Boxes, EqualityHashAndConstants) {
  EXPECT_EQ(jnew<java_lang_Boolean>(true)->hashCode(), 1231);
  EXPECT_EQ(java_lang_Boolean::FALSE->hashCode(), 1237);
  EXPECT_TRUE(java_lang_Boolean::TRUE->equals(jnew<java_lang_Boolean>(true)));
  EXPECT_EQ(oracleText(java_lang_Boolean::FALSE->toString()), "false");
  EXPECT_EQ(jnew<java_lang_Long>(-1)->hashCode(), 0);
  EXPECT_EQ(jnew<java_lang_Long>(0x100000005LL)->intValue(), 5);
  EXPECT_TRUE(jnew<java_lang_Integer>(7)->equals(jnew<java_lang_Integer>(7)));
  EXPECT_FALSE(jnew<java_lang_Integer>(7)->equals(jnew<java_lang_Long>(7)));
  EXPECT_FALSE(jnew<java_lang_Long>(7)->equals(jnew<java_lang_Integer>(7)));
  EXPECT_FALSE(jnew<java_lang_Integer>(7)->equals(nullptr));
  EXPECT_TRUE(jnew<java_lang_Double>(java_lang_Double::NaN)->equals(jnew<java_lang_Double>(java_lang_Double::NaN)));
  EXPECT_FALSE(jnew<java_lang_Double>(0.0)->equals(jnew<java_lang_Double>(-0.0)));
  EXPECT_FALSE(jnew<java_lang_Float>(0.0f)->equals(jnew<java_lang_Float>(-0.0f)));
  EXPECT_EQ(oracleText(jnew<java_lang_Long>(-9223372036854775807LL - 1)->toString()), "-9223372036854775808");
  EXPECT_EQ(java_lang_Integer::TYPE, &jIntClass);
  EXPECT_EQ(java_lang_Long::TYPE, &jLongClass);
  EXPECT_EQ(java_lang_Float::TYPE, &jFloatClass);
  EXPECT_EQ(java_lang_Double::TYPE, &jDoubleClass);
  EXPECT_EQ(java_lang_Boolean::TYPE, &jBooleanClass);
  EXPECT_EQ(std::bit_cast<uint32_t>(java_lang_Float::NaN), 0x7FC00000u);
  EXPECT_EQ(std::bit_cast<uint64_t>(java_lang_Double::NEGATIVE_INFINITY), 0xFFF0000000000000u);
  EXPECT_EQ(java_lang_Integer::digits->length, 36);
  EXPECT_EQ(java_lang_Integer::digits->data[35], 'z');
  EXPECT_EQ(oracleText(java_lang_Character::classRecord.getName()), "jlCh");
}

TEST(Math, RandomIsInTheUnitInterval) {
  for (int i = 0; i < 100; i++) {
    jdouble r = java_lang_Math::random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
  EXPECT_NE(java_lang_Math::randomNumberGenerator, nullptr);
}
