#include "lib/java/io/BufferedInputStream.h"
#include "lib/java/io/BufferedOutputStream.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "tests/lib/java/io/IoTestSupport.h"

using namespace iotest;

namespace {

// What a recording stream received; owned by the test, outside the
// collected heap.
struct OutputLog {
  std::vector<uint8_t> bytes;
  std::vector<std::string> calls;
};

// Records every call it receives, to show how the filters pass data on.
class test_RecordingOutputStream : public java_io_OutputStream {
  J_CLASS(test_RecordingOutputStream)

public:
  explicit test_RecordingOutputStream(OutputLog* log) : log(log) {}
  void write(jint b) override {
    log->bytes.push_back(uint8_t(b));
    log->calls.push_back("byte");
  }
  void write(jbyteArray* b, jint off, jint len) override {
    for (jint i = 0; i < len; i++) log->bytes.push_back(uint8_t(b->data[off + i]));
    log->calls.push_back("array " + std::to_string(len));
  }
  void flush() override { log->calls.push_back("flush"); }
  void close() override { log->calls.push_back("close"); }

  OutputLog* log;
};

// Hands out at most `chunk` bytes per read, counting the reads.
class test_TrickleInputStream : public java_io_InputStream {
  J_CLASS(test_TrickleInputStream)

public:
  test_TrickleInputStream(jint size, jint chunk) : size(size), chunk(chunk) {}
  jint read() override { return pos < size ? (pos++ & 0xff) : -1; }
  jint read(jbyteArray* b, jint off, jint len) override {
    reads++;
    if (pos >= size) return -1;
    jint n = std::min({len, chunk, size - pos});
    for (jint i = 0; i < n; i++) b->data[off + i] = jbyte(pos++);
    return n;
  }
  jint size, chunk, pos = 0, reads = 0;
};

}  // namespace

J_DEFINE_CLASS(test_RecordingOutputStream, java_io_OutputStream, nullptr)
J_DEFINE_CLASS(test_TrickleInputStream, java_io_InputStream, nullptr)

TEST(ByteArrayStreams, OutputGrowsByDoublingOrToWhatIsNeeded) {
  auto* single = jnew<java_io_ByteArrayOutputStream>(32);
  for (int i = 0; i < 33; i++) single->write(i + 0x100);
  EXPECT_EQ(single->buf->length, 64);
  EXPECT_EQ(single->count, 33);
  jbyteArray* copy = single->toByteArray();
  ASSERT_EQ(copy->length, 33);
  EXPECT_EQ(copy->data[32], 32);

  auto* block = jnew<java_io_ByteArrayOutputStream>(32);
  block->write(jNewArray<jbyte>(100), 0, 100);
  EXPECT_EQ(block->buf->length, 100);
  EXPECT_EQ(block->count, 100);
}

TEST(ByteArrayStreams, OutputToStringIsEightBitText) {
  auto* out = jnew<java_io_ByteArrayOutputStream>(4);
  jbyteArray* text = arrayOf({'H', 0xE9, 'l', 0xFF});
  out->write(text, 0, 4);
  EXPECT_EQ(u16(out->toString()), u"H\u00e9l\u00ff");
}

TEST(ByteArrayStreams, InputReadsItsRangeCutAtTheEnd) {
  jbyteArray* ten = arrayOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF});
  auto* in = jnew<java_io_ByteArrayInputStream>(ten, 2, 100);
  jbyteArray* into = jNewArray<jbyte>(20);
  EXPECT_EQ(in->read(into, 0, 0), 0);
  EXPECT_EQ(in->read(into, 0, 20), 8);
  EXPECT_EQ(bytesOf(into, 8), std::vector<uint8_t>({2, 3, 4, 5, 6, 7, 8, 0xFF}));
  EXPECT_EQ(in->read(into, 0, 20), -1);
  EXPECT_EQ(in->read(), -1);

  auto* bytewise = jnew<java_io_ByteArrayInputStream>(ten, 8, 2);
  EXPECT_EQ(bytewise->read(), 8);
  EXPECT_EQ(bytewise->read(), 255);
  EXPECT_EQ(bytewise->read(), -1);
}

TEST(BufferedInputStream, FillsInBlocksAndBypassesForLargeReads) {
  auto* source = jnew<test_TrickleInputStream>(1000, 1000);
  auto* in = jnew<java_io_BufferedInputStream>(source, 64);
  EXPECT_EQ(in->read(), 0);
  EXPECT_EQ(source->reads, 1);
  jbyteArray* into = jNewArray<jbyte>(500);
  // Only what the buffer holds comes back from a buffered read.
  EXPECT_EQ(in->read(into, 0, 500), 63);
  EXPECT_EQ(into->data[0], 1);
  // Now empty: a request at least as large as the buffer goes straight through.
  EXPECT_EQ(in->read(into, 0, 500), 500);
  EXPECT_EQ(source->reads, 2);
  EXPECT_EQ(into->data[0], jbyte(64));
  jint total = 564;
  for (jint c; (c = in->read()) >= 0; total++) EXPECT_EQ(c, total & 0xff);
  EXPECT_EQ(total, 1000);
  EXPECT_EQ(in->read(into, 0, 10), -1);
}

TEST(BufferedOutputStream, PassesOnFullBlocksAndFlushes) {
  OutputLog sink;
  auto* out = jnew<java_io_BufferedOutputStream>(jnew<test_RecordingOutputStream>(&sink), 4);
  for (int i = 0; i < 5; i++) out->write(i);
  EXPECT_EQ(sink.calls, std::vector<std::string>({"array 4"}));
  out->write(arrayOf({5, 6}), 0, 2);
  out->write(arrayOf({7, 8}), 0, 2);  // does not fit behind the three waiting bytes
  out->write(arrayOf({9, 10, 11, 12, 13}), 0, 5);  // larger than the buffer
  EXPECT_EQ(sink.calls, std::vector<std::string>({"array 4", "array 3", "array 2", "array 5"}));
  out->write(14);
  out->close();
  EXPECT_EQ(sink.calls,
            std::vector<std::string>({"array 4", "array 3", "array 2", "array 5", "array 1", "flush", "close"}));
  std::vector<uint8_t> expected;
  for (int i = 0; i < 15; i++) expected.push_back(uint8_t(i));
  EXPECT_EQ(sink.bytes, expected);
}

TEST(FilterOutputStream, WritesArraysByteByByteAndClosesAfterFlush) {
  OutputLog sink;
  auto* out = jnew<java_io_FilterOutputStream>(jnew<test_RecordingOutputStream>(&sink));
  out->write(arrayOf({1, 2}), 0, 2);
  out->close();
  EXPECT_EQ(sink.calls, std::vector<std::string>({"byte", "byte", "flush", "close"}));
}
