#include <gtest/gtest.h>

#include "tests/runtime/TestText.h"

TEST(String, HashRunsFromTheLastUnitAndIsCached) {
  EXPECT_EQ("ab"_j->hashCode(), 31 * 98 + 97);
  EXPECT_EQ(""_j->hashCode(), 0);
  java_lang_String* s = jStringFromAnsi("hello", -1);
  jint h = s->hashCode();
  EXPECT_EQ(s->hash, h);
  EXPECT_EQ(jnew<java_lang_String>(s)->hashCode(), h);
}

TEST(String, LiteralsAreStrings) {
  EXPECT_EQ(""_j->count, 0);
  EXPECT_EQ("null"_j->count, 4);
  EXPECT_EQ("null"_j->getClass(), &java_lang_String::classRecord);
  EXPECT_EQ("null"_j, "null"_j);
  EXPECT_EQ(u16(u"\u00e4\u20ac"_j), u"\u00e4\u20ac");
}

TEST(String, Constructors) {
  jcharArray* units = jArrayOf<jchar>('a', 'b', 'c', 'd');
  EXPECT_EQ(ascii(jnew<java_lang_String>(units, 1, 2)), "bc");
  // A negative count takes the units from offset to the end.
  EXPECT_EQ(ascii(jnew<java_lang_String>(units, 1, -1)), "bcd");
  jbyteArray* bytes = jArrayOf<jbyte>(0x41, -1, 0x42);
  EXPECT_EQ(u16(jnew<java_lang_String>(bytes)), u"A\u00ffB");
  EXPECT_EQ(u16(jnew<java_lang_String>(bytes, 0, 1, 2)), u"\u00ffB");
  EXPECT_EQ(u16(jnew<java_lang_String>(bytes, 1, 1)), u"\u00ff");
  EXPECT_EQ(ascii(jnew<java_lang_String>(jchar('x'))), "x");
  EXPECT_EQ(ascii(java_lang_String::valueOf(nullptr)), "null");
}

TEST(String, SubstringSharesCharacters) {
  java_lang_String* s = jStringFromAnsi("abcdef", -1);
  EXPECT_EQ(s->substring(0, 6), s);
  java_lang_String* tail = s->substring(2, 5);
  EXPECT_EQ(ascii(tail), "cde");
  EXPECT_EQ(tail->chars, s->chars + 2);
  EXPECT_EQ(s->substring(0, 3)->chars, s->chars);
  java_lang_String* inner = tail->substring(1, 2);
  EXPECT_EQ(ascii(inner), "d");
  EXPECT_EQ(static_cast<SubString*>(inner)->base, s->chars);
  EXPECT_EQ(s->substring(6, 6)->count, 0);
  // A substring equals a plain string with the same units.
  EXPECT_TRUE(jStringFromAnsi("cde", -1)->equals(tail));
  EXPECT_TRUE(tail->equals(jStringFromAnsi("cde", -1)));
  EXPECT_FALSE(tail->equals(jnew<java_lang_StringBuffer>()));
  EXPECT_FALSE(tail->equals(nullptr));
}

TEST(String, Searching) {
  java_lang_String* s = jStringFromAnsi("abcabc", -1);
  struct Case {
    jint got, expected;
  } cases[] = {
      {s->indexOf('b', -5), 1},           {s->indexOf('b', 2), 4},
      {s->indexOf('z', 0), -1},           {s->lastIndexOf('a', 100), 3},
      {s->lastIndexOf('a', 2), 0},        {s->lastIndexOf('a', -1), -1},
      {s->indexOf("ca"_j, 0), 2},         {s->indexOf("bc"_j, 2), 4},
      {s->indexOf(""_j, 3), 3},           {s->indexOf(""_j, 6), -1},
      {s->indexOf("abc"_j, -3), 0},       {s->indexOf("abcabcx"_j, 0), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  EXPECT_TRUE(s->startsWith("abc"_j, 3));
  EXPECT_FALSE(s->startsWith("abc"_j, 4));
  EXPECT_FALSE(s->startsWith("a"_j, -1));
  EXPECT_TRUE(s->regionMatches(1, "xbcx"_j, 1, 2));
  EXPECT_FALSE(s->regionMatches(5, "xbcx"_j, 1, 2));
  EXPECT_TRUE(s->regionMatches(0, "x"_j, 0, -1));
  EXPECT_TRUE(s->regionMatches(true, 0, "ABC"_j, 0, 3));
  EXPECT_FALSE(s->regionMatches(false, 0, "ABC"_j, 0, 3));
}

TEST(String, CaseMapping) {
  java_lang_String* lower = jStringFromAnsi("already lower", -1);
  EXPECT_EQ(lower->toLowerCase(), lower);
  EXPECT_EQ(ascii(jStringFromAnsi("MiXeD 1", -1)->toLowerCase()), "mixed 1");
  EXPECT_EQ(u16(u"stra\u00dfe"_j->toUpperCase()), u"STRASSE");
  EXPECT_EQ(u16(u"\u00ff"_j->toUpperCase()), u"\u0178");
  java_lang_String* upper = jStringFromAnsi("UP 2", -1);
  EXPECT_EQ(upper->toUpperCase(), upper);
  EXPECT_TRUE(u"\u00c4bC"_j->equalsIgnoreCase(u"\u00e4Bc"_j));
  EXPECT_FALSE("abc"_j->equalsIgnoreCase("abd"_j));
  EXPECT_FALSE("abc"_j->equalsIgnoreCase(nullptr));
}

TEST(String, ReplaceTrimAndBytes) {
  java_lang_String* s = jStringFromAnsi("a-b-c", -1);
  EXPECT_EQ(s->replace('x', 'y'), s);
  EXPECT_EQ(s->replace('-', '-'), s);
  EXPECT_EQ(ascii(s->replace('-', '+')), "a+b+c");
  EXPECT_EQ(ascii(jStringFromAnsi("  x y \t", -1)->trim()), "x y");
  EXPECT_EQ(jStringFromAnsi("   ", -1)->trim()->count, 0);
  EXPECT_EQ(s->trim(), s);
  jbyteArray* bytes = u"A\u00e9\u20ac"_j->getBytes();
  ASSERT_EQ(bytes->length, 3);
  EXPECT_EQ(uint8_t(bytes->data[1]), 0xe9);
  EXPECT_EQ(bytes->data[2], '?');
  char small[4];
  EXPECT_STREQ("abc"_j->toCString(small, 4), "abc");
  EXPECT_STREQ("abcd"_j->toCString(small, 4), "");
  EXPECT_STREQ(u"x\u00e9"_j->toAnsi(), "x\xe9");
}

// A long text converts in full, however long it is.
TEST(String, AnsiConversionIsSizedToTheText) {
  jcharArray* units = jNewArray<jchar>(5000);
  for (jint i = 0; i < units->length; i++) units->data[i] = jchar('a' + i % 26);
  java_lang_String* s = jnew<java_lang_String>(units, 0, -1);
  EXPECT_EQ(strlen(s->toAnsi()), 5000u);
  EXPECT_EQ(s->getBytes()->length, 5000);
}

TEST(StringBuffer, SharingKeepsEarlierStrings) {
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append("one"_j);
  java_lang_String* first = sb->toString();
  EXPECT_EQ(first->chars, sb->value->data);
  sb->append("two"_j);
  java_lang_String* second = sb->toString();
  EXPECT_EQ(ascii(first), "one");
  EXPECT_EQ(ascii(second), "onetwo");
  sb->setLength(0);
  sb->append("xyz"_j);
  EXPECT_EQ(ascii(first), "one");
  EXPECT_EQ(ascii(second), "onetwo");
  EXPECT_EQ(ascii(sb->toString()), "xyz");
}

TEST(StringBuffer, Growth) {
  auto* full = jnew<java_lang_StringBuffer>();
  for (int i = 0; i < 16; i++) full->append(jchar('a'));
  EXPECT_EQ(full->capacity(), 16);
  full->append(jchar('b'));
  EXPECT_EQ(full->capacity(), 34);

  auto* big = jnew<java_lang_StringBuffer>();
  jcharArray* units = jNewArray<jchar>(100);
  big->append(jnew<java_lang_String>(units, 0, -1));
  EXPECT_EQ(big->capacity(), 100);
}

TEST(StringBuffer, AppendsAndLength) {
  auto* sb = jnew<java_lang_StringBuffer>();
  sb->append(static_cast<java_lang_String*>(nullptr))->append(jint(-2147483647 - 1))->append(jchar(' '));
  sb->append(jlong(-9223372036854775807LL - 1))->append(jint(0));
  EXPECT_EQ(ascii(sb->toString()), "null-2147483648 -92233720368547758080");
  sb->setLength(2);
  sb->setLength(4);
  EXPECT_EQ(u16(sb->toString()), std::u16string(u"nu\0\0", 4));
  try {
    sb->setLength(-1);
    FAIL();
  } catch (java_lang_StringIndexOutOfBoundsException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "String index out of range: -1");
  }
}
