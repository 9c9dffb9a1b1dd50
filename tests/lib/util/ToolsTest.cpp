#include "lib/util/Tools.h"

#include <gtest/gtest.h>

#include "tests/runtime/TestText.h"

namespace {

std::vector<int> bytesOf(jbyteArray* a) {
  std::vector<int> out;
  for (jint i = 0; i < a->length; i++) out.push_back(a->data[i] & 0xFF);
  return out;
}

}  // namespace

TEST(UtilTools, EqualsCharWantsExactlyOneCharacter) {
  EXPECT_TRUE(util_Tools::equalsChar("x"_j, 'x'));
  EXPECT_FALSE(util_Tools::equalsChar("xx"_j, 'x'));
  EXPECT_FALSE(util_Tools::equalsChar(""_j, 'x'));
  EXPECT_FALSE(util_Tools::equalsChar(nullptr, 'x'));
  EXPECT_FALSE(util_Tools::equalsChar("y"_j, 'x'));
}

TEST(UtilTools, ModifiedUtf8) {
  java_lang_String* text = u"A\u0000\u00E9\u20AC\U0001F600"_j;  // the last one is a surrogate pair
  EXPECT_EQ(util_Tools::utf8Length(text), 1 + 2 + 2 + 3 + 3 + 3);
  EXPECT_EQ(util_Tools::utf8Length(nullptr), 0);
  std::vector<int> expected = {0x41, 0xC0, 0x80, 0xC3, 0xA9, 0xE2, 0x82, 0xAC,
                               0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80};
  EXPECT_EQ(bytesOf(util_Tools::toUTF8Bytes(text)), expected);

  jbyteArray* dst = jNewArray<jbyte>(6);
  EXPECT_EQ(util_Tools::encodeUTF8(u"\u07FF"_j, dst, 3), 5);
  EXPECT_EQ(dst->data[3] & 0xFF, 0xDF);
  EXPECT_EQ(dst->data[4] & 0xFF, 0xBF);
  EXPECT_EQ(util_Tools::encodeUTF8(nullptr, dst, 4), 4);
}

TEST(UtilTools, NameHash) {
  EXPECT_EQ(util_Tools::nameHash(""_j), 0);
  EXPECT_EQ(util_Tools::nameHash("A"_j), 65 ^ 1);
  // a = 66 + 99 = 165; b = 2 * 17 + 3 = 37.
  EXPECT_EQ(util_Tools::nameHash("Bc"_j), 165 ^ 37);
  // b wraps in 32 bits on long names without faulting.
  java_lang_String* longName = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop"_j;
  uint32_t a = 0, b = 0;
  for (jint i = 0; i < longName->count; i++) {
    a += longName->chars[i];
    b = b * 17 + (longName->chars[i] & 31);
  }
  EXPECT_EQ(util_Tools::nameHash(longName), jint(a ^ b));
}

TEST(UtilTools, ClassInitialiserSetsItsStatics) {
  EXPECT_TRUE(util_Tools::enabled);
  EXPECT_EQ(util_Tools::unset, -1);
}
