#include <gc/gc.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "lib/java/util/zip/Inflater.h"

namespace {

// Data that compresses somewhat: runs, text and noise.
std::vector<uint8_t> sampleData(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n;) {
    size_t run = 1 + rng() % 300;
    uint32_t kind = rng() % 3;
    for (size_t k = 0; k < run && i < n; k++, i++)
      out[i] = kind == 0 ? uint8_t(rng()) : kind == 1 ? uint8_t('a' + (i % 26)) : uint8_t(run);
  }
  return out;
}

// zlib's own deflate, raw (-15) or zlib format (15).
std::vector<uint8_t> deflateWithZlib(const std::vector<uint8_t>& data, int windowBits) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<uint8_t> out(deflateBound(&z, uLong(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = uInt(data.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

jbyteArray* toArray(const std::vector<uint8_t>& v) {
  jbyteArray* a = jNewArray<jbyte>(jint(v.size()));
  if (!v.empty()) memcpy(a->data, v.data(), v.size());
  return a;
}

// Feeds the input in pieces of inChunk bytes and drains into outChunk-byte
// windows, the way the archive reader and the PNG decoder do; sets finish
// with the last piece when asked.
std::vector<uint8_t> inflateAll(java_util_zip_Inflater* inf, jbyteArray* input, jint inChunk, jint outChunk,
                                bool setFinish, bool collect = false) {
  std::vector<uint8_t> out;
  jbyteArray* window = jNewArray<jbyte>(outChunk);
  jint given = 0;
  for (int guard = 0; guard < 10000000; guard++) {
    if (inf->len == 0 && !inf->finished && given < input->length) {
      jint n = std::min(inChunk, input->length - given);
      inf->setInput(input, given, n);
      given += n;
      if (setFinish && given == input->length) inf->finish = true;
    }
    jint n = inf->inflate(window, 0, outChunk);
    if (collect) GC_gcollect();
    if (n < 0) break;
    out.insert(out.end(), window->data, window->data + n);
    if (inf->finished) break;
    if (n == 0 && inf->len == 0 && given == input->length) break;
  }
  return out;
}

std::string messageOf(java_lang_Throwable* t) {
  std::string s;
  if (t->message)
    for (jint i = 0; i < t->message->count; i++) s += char(t->message->chars[i]);
  return s;
}

}  // namespace

// Round trips of zlib-deflated data, raw and zlib format, from empty to
// several megabytes, with input and output in different pieces.
TEST(Inflater, RoundTripsZlibDeflateOverManySizes) {
  struct Case {
    size_t size;
    jint inChunk, outChunk;
    bool finish;
  };
  const Case cases[] = {{0, 1, 1, false},        {1, 1, 1, true},          {100, 7, 3, false},
                        {65536, 1000, 4096, true}, {300000, 65536, 777, false}, {4 << 20, 1 << 20, 1 << 16, true},
                        {5 << 20, 5 << 20, 8 << 20, false}};
  for (const Case& c : cases) {
    for (bool nowrap : {true, false}) {
      SCOPED_TRACE(testing::Message() << "size " << c.size << " nowrap " << nowrap);
      std::vector<uint8_t> data = sampleData(c.size, unsigned(c.size));
      jbyteArray* packed = toArray(deflateWithZlib(data, nowrap ? -15 : 15));
      auto* inf = jnew<java_util_zip_Inflater>(nowrap);
      EXPECT_EQ(inflateAll(inf, packed, c.inChunk, c.outChunk, c.finish), data);
      EXPECT_TRUE(inf->finished);
      inf->end();
    }
  }
}

TEST(Inflater, WholeStreamAtOnceGivesSizeThenMinusOne) {
  std::vector<uint8_t> data = sampleData(5000, 1);
  jbyteArray* packed = toArray(deflateWithZlib(data, -15));
  auto* inf = jnew<java_util_zip_Inflater>(true);
  jbyteArray* out = jNewArray<jbyte>(6000);
  inf->setInput(packed, 0, packed->length);
  EXPECT_EQ(inf->inflate(out, 0, 6000), 5000);
  EXPECT_TRUE(inf->finished);
  EXPECT_EQ(inf->len, 0);
  EXPECT_EQ(inf->inflate(out, 0, 6000), -1);
  EXPECT_EQ(memcmp(out->data, data.data(), 5000), 0);
}

TEST(Inflater, ZeroLengthInflateChangesNothing) {
  jbyteArray* packed = toArray(deflateWithZlib(sampleData(100, 2), 15));
  auto* inf = jnew<java_util_zip_Inflater>();
  inf->setInput(packed, 0, packed->length);
  EXPECT_EQ(inf->inflate(jNewArray<jbyte>(10), 0, 0), 0);
  EXPECT_EQ(inf->off, 0);
  EXPECT_EQ(inf->len, packed->length);
  EXPECT_FALSE(inf->finished);
}

// With finish set zlib reports a full output window as Z_BUF_ERROR; that is
// not corrupt data.
TEST(Inflater, FinishWithSmallOutputKeepsGoing) {
  std::vector<uint8_t> data = sampleData(20000, 3);
  jbyteArray* packed = toArray(deflateWithZlib(data, 15));
  auto* inf = jnew<java_util_zip_Inflater>();
  inf->setInput(packed, 0, packed->length);
  inf->finish = true;
  EXPECT_EQ(inflateAll(inf, packed, packed->length, 100, true), data);
}

TEST(Inflater, ResetStartsAFreshStream) {
  std::vector<uint8_t> first = sampleData(3000, 4), second = sampleData(7000, 5);
  jbyteArray* a = toArray(deflateWithZlib(first, -15));
  jbyteArray* b = toArray(deflateWithZlib(second, -15));
  auto* inf = jnew<java_util_zip_Inflater>(true);
  EXPECT_EQ(inflateAll(inf, a, 100, 256, false), first);
  inf->reset();
  EXPECT_FALSE(inf->finished);
  EXPECT_EQ(inf->len, 0);
  EXPECT_EQ(inflateAll(inf, b, 100, 256, false), second);
}

TEST(Inflater, ZlibFormatRejectsRawDataWithZlibsMessage) {
  jbyteArray* raw = toArray(deflateWithZlib(sampleData(1000, 6), -15));
  auto* inf = jnew<java_util_zip_Inflater>(false);
  inf->setInput(raw, 0, raw->length);
  try {
    inf->inflate(jNewArray<jbyte>(2000), 0, 2000);
    FAIL() << "no exception";
  } catch (java_util_zip_DataFormatException* e) {
    EXPECT_EQ(messageOf(e), "incorrect header check");
  }
}

// Random damage to a compressed stream ends in DataFormatException, a short
// result or a finished stream, never in a crash; sanitizers watch the rest.
TEST(Inflater, CorruptStreamsFailCleanly) {
  std::vector<uint8_t> data = sampleData(50000, 8);
  std::mt19937 rng(9);
  int failures = 0;
  for (int trial = 0; trial < 300; trial++) {
    bool nowrap = trial % 2;
    std::vector<uint8_t> packed = deflateWithZlib(data, nowrap ? -15 : 15);
    for (int k = 0; k < 1 + trial % 4; k++) packed[rng() % packed.size()] ^= uint8_t(1 + rng() % 255);
    auto* inf = jnew<java_util_zip_Inflater>(nowrap);
    try {
      std::vector<uint8_t> out = inflateAll(inf, toArray(packed), 1 + jint(rng() % 5000), 1 + jint(rng() % 9000), trial % 3 == 0);
      if (out != data) failures++;
    } catch (java_util_zip_DataFormatException* e) {
      EXPECT_FALSE(messageOf(e).empty());
      failures++;
    }
  }
  EXPECT_GT(failures, 250);
}

TEST(Inflater, KnownCorruptionsGiveZlibsMessages) {
  struct Case {
    std::vector<uint8_t> bytes;
    bool nowrap;
    const char* message;
  };
  const Case cases[] = {
      {{0x78, 0x9c, 0xff, 0xff}, false, "invalid block type"},
      {{0x07}, true, "invalid block type"},
      {{0x01, 0x05, 0x00, 0x00, 0x00}, true, "invalid stored block lengths"},
      {{0x78, 0x9d}, false, "incorrect header check"},
  };
  for (const Case& c : cases) {
    auto* inf = jnew<java_util_zip_Inflater>(c.nowrap);
    inf->setInput(toArray(c.bytes), 0, jint(c.bytes.size()));
    try {
      inf->inflate(jNewArray<jbyte>(100), 0, 100);
      ADD_FAILURE() << c.message;
    } catch (java_util_zip_DataFormatException* e) {
      EXPECT_EQ(messageOf(e), c.message);
    }
  }
}

TEST(Inflater, PresetDictionaryIsReported) {
  auto* inf = jnew<java_util_zip_Inflater>();
  jbyteArray* header = jArrayOf<jbyte>(0x78, 0xbb, 0, 0, 0, 1, 0x03, 0x00);
  inf->setInput(header, 0, header->length);
  EXPECT_EQ(inf->inflate(jNewArray<jbyte>(10), 0, 10), 0);
  EXPECT_TRUE(inf->needsDictionary);
  EXPECT_FALSE(inf->finished);
}

TEST(Inflater, TruncatedStreamAsksForMoreInput) {
  std::vector<uint8_t> data = sampleData(10000, 10);
  std::vector<uint8_t> packed = deflateWithZlib(data, -15);
  packed.resize(packed.size() / 2);
  auto* inf = jnew<java_util_zip_Inflater>(true);
  std::vector<uint8_t> out = inflateAll(inf, toArray(packed), 64, 64, true);
  EXPECT_FALSE(inf->finished);
  EXPECT_EQ(inf->len, 0);
  EXPECT_LT(out.size(), data.size());
}

TEST(Inflater, BadArgumentsThrow) {
  auto* inf = jnew<java_util_zip_Inflater>();
  jbyteArray* ten = jNewArray<jbyte>(10);
  EXPECT_THROW(inf->setInput(nullptr, 0, 0), java_lang_NullPointerException*);
  EXPECT_THROW(inf->setInput(ten, 1, 10), java_lang_ArrayIndexOutOfBoundsException*);
  EXPECT_THROW(inf->setInput(ten, -1, 1), java_lang_ArrayIndexOutOfBoundsException*);
  EXPECT_THROW(inf->setInput(ten, 0, -1), java_lang_ArrayIndexOutOfBoundsException*);
  inf->setInput(ten, 10, 0);
  EXPECT_THROW(inf->inflate(ten, 5, 6), java_lang_ArrayIndexOutOfBoundsException*);
}

TEST(Inflater, EndFreesStateAndIsFinal) {
  auto* inf = jnew<java_util_zip_Inflater>(true);
  inf->end();
  EXPECT_EQ(inf->stream, nullptr);
  inf->end();
  EXPECT_THROW(inf->inflate(jNewArray<jbyte>(4), 0, 4), java_lang_NullPointerException*);
  EXPECT_THROW(inf->reset(), java_lang_NullPointerException*);
}

// zlib's blocks live in memory the collector does not scan; the holder must
// keep them alive across collections while inflation goes on.
TEST(Inflater, StateSurvivesCollections) {
  std::vector<uint8_t> data = sampleData(400000, 11);
  jbyteArray* packed = toArray(deflateWithZlib(data, 15));
  auto* inf = jnew<java_util_zip_Inflater>();
  GC_gcollect();
  EXPECT_EQ(inflateAll(inf, packed, 4096, 8192, false, true), data);
}

// Many inflaters left to the collector without end do not pile up.
TEST(Inflater, UnendedInflatersAreCollected) {
  jbyteArray* packed = toArray(deflateWithZlib(sampleData(70000, 12), -15));
  GC_gcollect();
  size_t before = GC_get_heap_size();
  for (int i = 0; i < 400; i++) {
    auto* inf = jnew<java_util_zip_Inflater>(true);
    inflateAll(inf, packed, packed->length, 70000, false);
  }
  GC_gcollect();
  EXPECT_LT(GC_get_heap_size(), before + (64u << 20));
}
