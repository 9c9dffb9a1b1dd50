#include <gtest/gtest.h>

#include "lib/util/codec/Base64Codec.h"
#include "lib/util/codec/HexCodec.h"
#include "tests/runtime/TestText.h"

namespace {

jbyteArray* bytes(std::initializer_list<int> values) {
  jbyteArray* a = jNewArray<jbyte>(jint(values.size()));
  jint i = 0;
  for (int v : values) a->data[i++] = jbyte(v);
  return a;
}

std::vector<int> bytesOf(jbyteArray* a) {
  std::vector<int> out;
  for (jint i = 0; i < a->length; i++) out.push_back(a->data[i] & 0xFF);
  return out;
}

jcharArray* chars(java_lang_String* s) { return s->toCharArray(); }

std::vector<int> decode(util_codec_Codec* codec, java_lang_String* s) {
  jcharArray* c = chars(s);
  return bytesOf(codec->decode(c, 0, c->length));
}

// Base64 by the classic alphabet, then '*' for '/' and no '=' padding: an
// independent reading of the same bit layout.
std::string referenceBase64(const std::vector<int>& data) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+*";
  std::string out;
  size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    int v = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(v >> shift) & 63];
  }
  size_t rest = data.size() - i;
  if (rest == 1) {
    out += alphabet[data[i] >> 2];
    out += alphabet[(data[i] & 3) << 4];
  } else if (rest == 2) {
    int v = data[i] << 8 | data[i + 1];
    out += alphabet[v >> 10];
    out += alphabet[(v >> 4) & 63];
    out += alphabet[(v & 15) << 2];
  }
  return out;
}

}  // namespace

TEST(Base64Codec, EncodesWithTheSystemAlphabetAndNoPadding) {
  util_codec_Base64Codec* codec = util_codec_Base64Codec::instance;
  EXPECT_EQ(ascii(codec->encodeToString(bytes({0x61, 0x62, 0x63}))), "YWJj");
  EXPECT_EQ(ascii(codec->encodeToString(bytes({0xFF}))), "*w");
  EXPECT_EQ(ascii(codec->encodeToString(bytes({0xFB, 0xFF}))), "+*8");
  EXPECT_EQ(ascii(codec->encodeToString(jNewArray<jbyte>(0))), "");
  EXPECT_EQ(codec->encodeToString(nullptr), nullptr);
  for (jint n = 1; n <= 4; n++) EXPECT_EQ(codec->encode(jNewArray<jbyte>(n), 0, n)->length, (8 * n + 5) / 6);
  EXPECT_EQ(codec->encodedLength(4), 6);
  EXPECT_EQ(codec->decodedLength(6), 4);
}

TEST(Base64Codec, MatchesAReferenceEncodingAndRoundTrips) {
  util_codec_Base64Codec* codec = util_codec_Base64Codec::instance;
  std::vector<int> data;
  uint32_t x = 12345;
  for (int n = 0; n < 40; n++) {
    jbyteArray* a = jNewArray<jbyte>(jint(data.size()));
    for (size_t i = 0; i < data.size(); i++) a->data[i] = jbyte(data[i]);
    java_lang_String* text = codec->encodeToString(a);
    ASSERT_EQ(ascii(text), referenceBase64(data)) << "length " << n;
    ASSERT_EQ(decode(codec, text), data) << "length " << n;
    x = x * 1103515245 + 12345;
    data.push_back(int(x >> 16) & 0xFF);
  }
}

TEST(Base64Codec, DecodingSkipsForeignCharactersAndDropsLeftOverBits) {
  util_codec_Base64Codec* codec = util_codec_Base64Codec::instance;
  EXPECT_EQ(decode(codec, u" YW\r\nJ\tj =\u0159"_j), (std::vector<int>{0x61, 0x62, 0x63}));
  EXPECT_EQ(decode(codec, "*w"_j), (std::vector<int>{0xFF}));
  EXPECT_EQ(decode(codec, "Y"_j), (std::vector<int>{}));  // six bits make no byte
  // '/' is not in the alphabet; '*' is.
  EXPECT_EQ(decode(codec, "//**"_j), (std::vector<int>{0xFF}));
  // The result is cut to the bytes actually written.
  jcharArray* c = chars("YW JjY"_j);
  EXPECT_EQ(codec->decode(c, 0, c->length)->length, 3);
  EXPECT_EQ(codec->decode(nullptr, 0, 0), nullptr);
  // A character beyond U+00FF whose low byte is in the alphabet is skipped.
  EXPECT_EQ(decode(codec, u"\u0141\u0141YWJj"_j), (std::vector<int>{0x61, 0x62, 0x63}));
}

TEST(Base64UrlCodec, DiffersOnlyInTheUnderscore) {
  util_codec_Base64Codec* url = util_codec_Base64UrlCodec::instance;
  EXPECT_EQ(url->getClass(), &util_codec_Base64UrlCodec::classRecord);
  EXPECT_EQ(ascii(url->encodeToString(bytes({0xFB, 0xFF}))), "_*8");
  EXPECT_EQ(decode(url, "_**"_j), (std::vector<int>{0xFB, 0xFF}));
  EXPECT_EQ(decode(url, "+**"_j), (std::vector<int>{0xFF}));  // '+' skipped
  EXPECT_EQ(url->reverse->data['_'], 62);
  EXPECT_EQ(url->reverse->data['+'], -1);
  EXPECT_EQ(ascii(url->encode(u"\u00E9"_j)), "w6k");  // encodes the modified UTF-8 bytes C3 A9
  EXPECT_EQ(url->encode(static_cast<java_lang_String*>(nullptr)), nullptr);
}

TEST(HexCodec, EncodesUpperCaseAndDecodesEitherCase) {
  util_codec_HexCodec* hex = util_codec_HexCodec::instance;
  EXPECT_EQ(ascii(hex->encodeToString(bytes({0x00, 0xAB, 0xFF}))), "00ABFF");
  EXPECT_EQ(decode(hex, "00abff"_j), (std::vector<int>{0x00, 0xAB, 0xFF}));
  EXPECT_EQ(decode(hex, "00ABFF"_j), (std::vector<int>{0x00, 0xAB, 0xFF}));
  EXPECT_EQ(decode(hex, "1234F"_j), (std::vector<int>{0x12, 0x34}));
  EXPECT_EQ(decode(hex, "7"_j), (std::vector<int>{}));
  EXPECT_EQ(hex->encodedLength(3), 6);
  EXPECT_EQ(hex->decodedLength(5), 2);
  // Offsets on both sides.
  jcharArray* dst = jNewArray<jchar>(6);
  EXPECT_EQ(hex->encode(bytes({1, 2, 0xC3}), 1, 2, dst, 1), 5);
  EXPECT_EQ(u16(jnew<java_lang_String>(dst, 1, 4)), u"02C3");
  jbyteArray* out = jNewArray<jbyte>(3);
  jcharArray* src = chars("xx0aFFyy"_j);
  EXPECT_EQ(hex->decode(src, 2, 4, out, 1), 3);
  EXPECT_EQ(bytesOf(out), (std::vector<int>{0, 0x0A, 0xFF}));
  // Characters that are not digits decode to some byte without faulting.
  decode(hex, u"zz\uFFFF\u0000"_j);
}
