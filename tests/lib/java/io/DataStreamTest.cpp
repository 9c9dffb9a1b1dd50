#include <climits>
#include <optional>
#include <random>

#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/lib/java/io/IoTestSupport.h"

using namespace iotest;

namespace {

// One value to write, in the argument syntax of DataOracle.java.
struct Value {
  char kind;
  int64_t number;
  std::u16string text;
  int repeat;
};

Value number(char kind, int64_t v) { return {kind, v, u"", 0}; }
Value text(std::u16string s) { return {'u', 0, std::move(s), 0}; }
Value repeated(int count, char16_t unit) { return {'r', 0, std::u16string(1, unit), count}; }

const jint kTooLongMarker = 0x7fedcba9;

std::string hex(char16_t unit) {
  char buf[8];
  snprintf(buf, sizeof buf, "%x", unsigned(unit));
  return buf;
}

std::string oracleArgument(const Value& v) {
  std::string arg = std::string(1, v.kind) + ":";
  if (v.kind == 'u') {
    for (size_t i = 0; i < v.text.size(); i++) arg += (i ? "." : "") + hex(v.text[i]);
  } else if (v.kind == 'r') {
    arg += std::to_string(v.repeat) + "." + hex(v.text[0]);
  } else {
    arg += std::to_string(v.number);
  }
  return arg;
}

java_lang_String* stringOf(const std::u16string& s) {
  jcharArray* units = jNewArray<jchar>(jint(s.size()));
  for (size_t i = 0; i < s.size(); i++) units->data[i] = s[i];
  return jnew<java_lang_String>(units, 0, jint(s.size()));
}

void writeString(java_io_DataOutputStream* out, const std::u16string& s) {
  try {
    out->writeUTF(stringOf(s));
  } catch (java_io_UTFDataFormatException*) {
    out->writeInt(kTooLongMarker);
  }
}

std::vector<uint8_t> writeWithDataOutputStream(const std::vector<Value>& values) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  for (const Value& v : values) {
    switch (v.kind) {
      case 'z': out->writeBoolean(v.number != 0); break;
      case 'b': out->writeByte(jint(v.number)); break;
      case 'c': out->writeChar(jint(v.number)); break;
      case 'i': out->writeInt(jint(v.number)); break;
      case 'l': out->writeLong(v.number); break;
      case 'u': writeString(out, v.text); break;
      case 'r': writeString(out, std::u16string(size_t(v.repeat), v.text[0])); break;
    }
  }
  return bytesOf(bytes->toByteArray());
}

std::vector<uint8_t> writeWithJava(const std::vector<Value>& values, bool* ok) {
  std::string command = "java " + std::string(TEST_DATA_DIR) + "/lib/java/io/DataOracle.java";
  for (const Value& v : values) command += " " + oracleArgument(v);
  std::string out = runCommand(command, ok);
  return std::vector<uint8_t>(out.begin(), out.end());
}

const std::vector<Value>& oracleValues() {
  static const std::vector<Value> values = {
      number('z', 1), number('z', 0),
      number('b', -128), number('b', 127), number('b', 255), number('b', 257),
      number('c', 0), number('c', 0xFFFE), number('c', 0x1ABCD), number('c', -1),
      number('i', -2), number('i', 0), number('i', INT_MIN), number('i', INT_MAX), number('i', 0x01020304),
      number('l', 1), number('l', -1), number('l', LLONG_MIN), number('l', LLONG_MAX), number('l', 8589934591LL),
      text(u""), text(u"abc"), text(std::u16string(1, u'\0')), text(u"a\u0000b"),
      text(u"\u007F\u0080\u00E9\u07FF"), text(u"\u0800\u20AC\uFFFF\uFFFE"),
      text(u"\U0001F600"), text(u"\xDC00\xD800 lone"), text(u"Gr\u00F6\u00DFe \u0142 \u4E2D\u6587"),
      repeated(21845, u'\u0800'), repeated(21846, u'\u0800'), repeated(65535, u'a'), repeated(65536, u'a'),
      repeated(32767, u'\0'), repeated(32768, u'\0'), repeated(32767, u'\u00FF'), repeated(32768, u'\u00FF'),
  };
  return values;
}

std::vector<uint8_t> written(std::initializer_list<Value> values) { return writeWithDataOutputStream(values); }

java_io_DataInputStream* reader(const std::vector<uint8_t>& bytes) {
  jbyteArray* a = arrayOf(bytes);
  return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(a, 0, a->length));
}

}  // namespace

// The bytes equal those of Java's DataOutputStream for the same values
// (the oracle runs at test time from the JDK).
TEST(DataStreams, BytesEqualJavasDataOutputStream) {
  if (system("java -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Java runtime";
  bool ok = false;
  std::vector<uint8_t> expected = writeWithJava(oracleValues(), &ok);
  ASSERT_TRUE(ok);
  std::vector<uint8_t> actual = writeWithDataOutputStream(oracleValues());
  ASSERT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected);
}

TEST(DataStreams, KnownEncodings) {
  using B = std::vector<uint8_t>;
  EXPECT_EQ(written({text(u"")}), B({0, 0}));
  EXPECT_EQ(written({text(std::u16string(1, u'\0'))}), B({0, 2, 0xC0, 0x80}));
  EXPECT_EQ(written({text(u"abc")}), B({0, 3, 0x61, 0x62, 0x63}));
  EXPECT_EQ(written({text(u"\u20AC")}), B({0, 3, 0xE2, 0x82, 0xAC}));
  EXPECT_EQ(written({text(u"\u00E9")}), B({0, 2, 0xC3, 0xA9}));
  EXPECT_EQ(written({number('i', -2)}), B({0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(written({number('l', 1)}), B({0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(written({number('z', 1), number('z', 0)}), B({1, 0}));
}

TEST(DataStreams, TooLongStringWritesNothing) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  out->writeUTF(stringOf(std::u16string(21845, u'\u0800')));
  EXPECT_EQ(bytes->count, 65537);
  EXPECT_THROW(out->writeUTF(stringOf(std::u16string(21846, u'\u0800'))), java_io_UTFDataFormatException*);
  EXPECT_EQ(bytes->count, 65537);
}

TEST(DataStreams, EverythingWrittenReadsBack) {
  std::vector<Value> values;
  for (const Value& v : oracleValues())
    if (v.kind != 'r' || v.repeat <= 21845) values.push_back(v);
  java_io_DataInputStream* in = reader(writeWithDataOutputStream(values));
  for (const Value& v : values) {
    SCOPED_TRACE(oracleArgument(v).substr(0, 40));
    switch (v.kind) {
      case 'z': EXPECT_EQ(in->readBoolean(), v.number != 0); break;
      case 'b': EXPECT_EQ(in->readByte(), jbyte(v.number)); break;
      case 'c': EXPECT_EQ(in->readChar(), jchar(v.number)); break;
      case 'i': EXPECT_EQ(in->readInt(), jint(v.number)); break;
      case 'l': EXPECT_EQ(in->readLong(), v.number); break;
      case 'u': EXPECT_EQ(u16(in->readUTF()), v.text); break;
      case 'r': EXPECT_EQ(u16(in->readUTF()), std::u16string(size_t(v.repeat), v.text[0])); break;
    }
  }
  EXPECT_EQ(in->read(), -1);
}

TEST(DataStreams, ReadsValuesBigEndian) {
  EXPECT_EQ(reader({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF})->readLong(), 8589934591LL);
  EXPECT_EQ(reader({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})->readLong(), -4294967296LL);
  EXPECT_EQ(reader({0x80})->readByte(), -128);
  EXPECT_EQ(reader({0xFF, 0xFE})->readChar(), 65534);
  EXPECT_EQ(reader({0x02})->readBoolean(), true);
  EXPECT_EQ(reader({0x80, 0, 0, 0x01})->readInt(), INT_MIN + 1);
  java_io_DataInput* view = jCastToInterface<java_io_DataInput>(reader({0xFE, 0xFF, 0x12}));
  EXPECT_EQ(view->readUnsignedShort(), 0xFEFF);
  EXPECT_EQ(view->readUnsignedByte(), 0x12);
}

TEST(DataStreams, EndOfInputInsideAValue) {
  java_io_DataInputStream* in = reader({1, 2, 3});
  EXPECT_THROW(in->readInt(), java_io_EOFException*);
  EXPECT_EQ(in->read(), -1);
  EXPECT_THROW(reader({})->readBoolean(), java_io_EOFException*);
  EXPECT_THROW(reader({})->readByte(), java_io_EOFException*);
  EXPECT_THROW(reader({1})->readChar(), java_io_EOFException*);
  EXPECT_THROW(reader({0, 0, 0, 1, 0, 0, 0})->readLong(), java_io_EOFException*);
  EXPECT_THROW(reader({0})->readUTF(), java_io_EOFException*);
  EXPECT_THROW(reader({0, 3, 'a', 'b'})->readUTF(), java_io_EOFException*);
  EXPECT_THROW(reader({0, 3, 0xE2, 0x82})->readUTF(), java_io_EOFException*);
  try {
    reader({})->readInt();
  } catch (java_io_EOFException* e) {
    EXPECT_EQ(e->message, nullptr);
  }
}

TEST(DataStreams, StringDecoderAcceptsAndRejectsAsDocumented) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::optional<std::u16string> decoded;  // none: UTFDataFormatException
  };
  const Case cases[] = {
      {{0, 4, 0xE2, 0x82, 0xAC, 0x41}, u"\u20AC\u0041"},
      {{0, 2, 0xC0, 0x80}, std::u16string(1, u'\0')},
      {{0, 2, 0xC1, 0x81}, u"A"},  // over-long forms pass
      {{0, 3, 0xED, 0xB0, 0x80}, u"\xDC00"},  // unpaired surrogates pass
      {{0, 2, 0xE2, 0x82}, std::nullopt},  // runs past the count
      {{0, 1, 0xC3, 0xA9}, std::nullopt},
      {{0, 1, 0x80}, std::nullopt},  // continuation byte as lead
      {{0, 1, 0xBF}, std::nullopt},
      {{0, 4, 0xF0, 0x9F, 0x98, 0x80}, std::nullopt},  // four-byte lead
      {{0, 2, 0xC3, 0x29}, std::nullopt},
      {{0, 3, 0xE2, 0x02, 0xAC}, std::nullopt},
      {{0, 3, 0xE2, 0x82, 0x2C}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    java_io_DataInputStream* in = reader(c.bytes);
    if (c.decoded) {
      EXPECT_EQ(u16(in->readUTF()), *c.decoded);
      continue;
    }
    try {
      java_io_DataInputStream::readUTF(jCastToInterface<java_io_DataInput>(in));
      ADD_FAILURE() << "decoded";
    } catch (java_io_UTFDataFormatException* e) {
      EXPECT_EQ(e->message, nullptr);
    }
  }
  // Both trailing bytes of a three-byte form are consumed before the test.
  java_io_DataInputStream* in = reader({0, 4, 0xE2, 0x02, 0xAC, 0x41});
  EXPECT_THROW(in->readUTF(), java_io_UTFDataFormatException*);
  EXPECT_EQ(in->read(), 0x41);
}

// Whatever the bytes, the decoder answers a string or one of its two
// exceptions; the sanitizers watch the rest.
TEST(DataStreams, StringDecoderSurvivesRandomBytes) {
  std::mt19937 rng(1132);
  int decoded = 0;
  for (int trial = 0; trial < 3000; trial++) {
    std::vector<uint8_t> bytes(2 + rng() % 40);
    for (uint8_t& b : bytes) b = uint8_t(trial % 2 ? rng() : 0x80 | rng() % 0x70);
    bytes[0] = 0;
    bytes[1] = uint8_t(rng() % 48);
    try {
      java_lang_String* s = reader(bytes)->readUTF();
      EXPECT_LE(s->count, bytes[1]);
      decoded++;
    } catch (java_io_UTFDataFormatException*) {
    } catch (java_io_EOFException*) {
    }
  }
  EXPECT_GT(decoded, 0);
}

TEST(DataStreams, CloseReachesTheUnderlyingStream) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(4);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  out->writeInt(7);
  out->close();
  EXPECT_EQ(bytes->count, 4);
}
