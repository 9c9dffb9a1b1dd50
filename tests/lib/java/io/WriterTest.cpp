#include <fcntl.h>
#include <unistd.h>

#include "lib/java/io/BufferedOutputStream.h"
#include "lib/java/io/BufferedWriter.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/FileOutputStream.h"
#include "lib/java/io/OutputStreamWriter.h"
#include "lib/java/io/PrintStream.h"
#include "lib/java/io/PrintWriter.h"
#include "lib/java/lang/System.h"
#include "tests/lib/java/io/IoTestSupport.h"

using namespace iotest;

namespace {

// What a recording writer received; owned by the test, outside the
// collected heap.
struct WriterLog {
  std::u16string text;
  std::vector<jint> blocks;
  int flushes = 0, closes = 0;
};

// Records the sizes of the blocks a writer passes on.
class test_RecordingWriter : public java_io_Writer {
  J_CLASS(test_RecordingWriter)

public:
  explicit test_RecordingWriter(WriterLog* log) : log(log) {}
  void write(java_lang_String* s, jint off, jint len) override {
    log->text += std::u16string(s->chars + off, size_t(len));
    log->blocks.push_back(len);
  }
  void write(jcharArray* buf, jint off, jint len) override {
    log->text += std::u16string(buf->data + off, size_t(len));
    log->blocks.push_back(len);
  }
  using java_io_Writer::write;
  void flush() override { log->flushes++; }
  void close() override { log->closes++; }

  WriterLog* log;
};

// An output stream that fails every operation, as a full disk would.
class test_FailingOutputStream : public java_io_OutputStream {
  J_CLASS(test_FailingOutputStream)

public:
  void write(jint) override { fail(); }
  void write(jbyteArray*, jint, jint) override { fail(); }
  void flush() override { fail(); }
  void close() override {
    closes++;
    fail();
  }
  [[noreturn]] void fail() { jThrow(jnew<java_io_IOException>("No space left on device"_j)); }
  int closes = 0;
};

java_lang_String* stringOf(const std::u16string& s) {
  jcharArray* units = jNewArray<jchar>(jint(s.size()));
  for (size_t i = 0; i < s.size(); i++) units->data[i] = s[i];
  return jnew<java_lang_String>(units, 0, jint(s.size()));
}

std::string bytesText(java_io_ByteArrayOutputStream* bytes) {
  return std::string(reinterpret_cast<char*>(bytes->buf->data), size_t(bytes->count));
}

// Sends descriptor 2 into a pipe while alive and hands back what arrived.
class CapturedStderr {
public:
  CapturedStderr() {
    EXPECT_EQ(pipe(fds_), 0);
    saved_ = dup(2);
    dup2(fds_[1], 2);
  }
  ~CapturedStderr() { restore(); }
  // What has reached the descriptor so far, without waiting for more.
  std::string available() {
    std::string out;
    char chunk[4096];
    ssize_t n;
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    while ((n = read(fds_[0], chunk, sizeof chunk)) > 0) out.append(chunk, size_t(n));
    return out;
  }
  void restore() {
    if (saved_ < 0) return;
    dup2(saved_, 2);
    close(saved_);
    close(fds_[0]);
    close(fds_[1]);
    saved_ = -1;
  }

private:
  int fds_[2];
  int saved_ = -1;
};

}  // namespace

J_DEFINE_CLASS(test_RecordingWriter, java_io_Writer, nullptr)
J_DEFINE_CLASS(test_FailingOutputStream, java_io_OutputStream, nullptr)

TEST(PrintWriter, WritesLowBytesWithCrLfLineEnds) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* w = jnew<java_io_PrintWriter>(bytes, false);
  w->print(stringOf(u"Gr\u00F6\u00DFe"));
  w->print(stringOf(u" \u0142\u20AC"));
  w->print(nullptr);
  w->println();
  w->println(static_cast<java_lang_Object*>(nullptr));
  w->println(static_cast<java_lang_Object*>(jnew<java_io_ByteArrayOutputStream>(1)));  // text is null
  w->println(static_cast<java_lang_Object*>("obj"_j));
  EXPECT_EQ(bytes->count, 0);  // all still buffered
  w->flush();
  EXPECT_EQ(bytesText(bytes), "Gr\xF6\xDF" "e \x42\xACnull\r\nnull\r\n\r\nobj\r\n");
}

// The crash report's first line is in the file before the writer closes.
TEST(PrintWriter, AutoFlushPutsEachLineInTheFile) {
  TempDir dir;
  auto* w = jnew<java_io_PrintWriter>(jnew<java_io_FileOutputStream>(str(dir / "errorlog.txt")), true);
  w->println("An error has occured."_j);
  EXPECT_EQ(readFile(dir / "errorlog.txt"), std::vector<uint8_t>(
      {'A', 'n', ' ', 'e', 'r', 'r', 'o', 'r', ' ', 'h', 'a', 's', ' ', 'o', 'c', 'c', 'u', 'r', 'e', 'd', '.', 0x0D, 0x0A}));
  w->close();
}

TEST(PrintWriter, ClosedWriterDoesNothingAndNeverThrows) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* w = jnew<java_io_PrintWriter>(bytes, true);
  w->println("x"_j);
  w->close();
  EXPECT_FALSE(w->trouble);
  w->close();
  w->println("after"_j);
  w->write(jNewArray<jchar>(3), 0, 3);
  w->flush();
  EXPECT_TRUE(w->trouble);
  EXPECT_EQ(bytesText(bytes), "x\r\n");
}

// A failing close keeps the writer, so a later close tries again.
TEST(PrintWriter, FailuresSetTroubleOnly) {
  auto* sink = jnew<test_FailingOutputStream>();
  auto* w = jnew<java_io_PrintWriter>(sink, true);
  w->print("abc"_j);
  EXPECT_FALSE(w->trouble);
  w->println();
  EXPECT_TRUE(w->trouble);
  w->close();
  EXPECT_NE(w->out, nullptr);
  w->close();
  EXPECT_EQ(sink->closes, 0);  // the buffer's flush fails before the stream's close
}

TEST(BufferedWriter, PassesOnFullBuffersOnly) {
  WriterLog log;
  auto* w = jnew<java_io_BufferedWriter>(jnew<test_RecordingWriter>(&log), 8192);
  std::u16string longText(10000, u'x');
  longText[9999] = u'y';
  w->write(stringOf(longText));
  EXPECT_EQ(log.blocks, std::vector<jint>({8192}));
  w->flush();
  EXPECT_EQ(log.blocks, std::vector<jint>({8192, 1808}));
  EXPECT_EQ(log.flushes, 1);

  // A character array at least as large as the buffer goes straight through.
  w->write(stringOf(u"ab"), 0, 2);
  jcharArray* big = jNewArray<jchar>(9000);
  w->write(big, 0, 9000);
  EXPECT_EQ(log.blocks, std::vector<jint>({8192, 1808, 2, 9000}));
  w->write(big, 0, 10);
  w->close();
  EXPECT_EQ(log.blocks, std::vector<jint>({8192, 1808, 2, 9000, 10}));
  EXPECT_EQ(log.closes, 1);
  w->close();
  EXPECT_EQ(log.closes, 1);
  EXPECT_EQ(log.text.size(), 10000u + 2 + 9000 + 10);
}

TEST(BufferedWriter, RejectsBadSizesAndClosedUse) {
  WriterLog log;
  auto* sink = jnew<test_RecordingWriter>(&log);
  try {
    jnew<java_io_BufferedWriter>(sink, 0);
    FAIL();
  } catch (java_lang_IllegalArgumentException* e) {
    EXPECT_EQ(messageOf(e), "Buffer size <= 0");
  }
  auto* w = jnew<java_io_BufferedWriter>(sink, 4);
  w->close();
  try {
    w->write("a"_j);
    FAIL();
  } catch (java_io_IOException* e) {
    EXPECT_EQ(messageOf(e), "Stream closed");
  }
  EXPECT_THROW(w->flush(), java_io_IOException*);
  EXPECT_EQ(ascii(w->lineSeparator), "\r\n");
}

TEST(OutputStreamWriter, ConvertsInBlocksAndClosesOnce) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* w = jnew<java_io_OutputStreamWriter>(bytes);
  std::u16string text(20000, u'\u0141');
  w->write(stringOf(text), 0, 20000);
  EXPECT_EQ(bytes->count, 20000);
  EXPECT_EQ(bytes->buf->data[19999], 0x41);
  w->close();
  w->close();
  EXPECT_THROW(w->write("a"_j), java_io_IOException*);
}

TEST(PrintStream, PrintsLinesThroughItsWriters) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* s = jnew<java_io_PrintStream>(bytes, false);
  s->write(stringOf(u"a\u00E9\u20AC"));
  s->newLine();
  s->println(static_cast<java_lang_Object*>("b"_j));
  s->println(static_cast<java_lang_Object*>(nullptr));
  s->print(nullptr);
  s->write('!');
  EXPECT_EQ(bytesText(bytes), "a\xE9\xAC\r\nb\r\nnull\r\nnull!");
  s->close();
  s->close();
  s->println("gone"_j);
  EXPECT_TRUE(s->trouble);
  EXPECT_EQ(bytesText(bytes), "a\xE9\xAC\r\nb\r\nnull\r\nnull!");
}

TEST(PrintStream, AutoFlushFlushesItsTarget) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* buffered = jnew<java_io_BufferedOutputStream>(bytes, 128);
  auto* s = jnew<java_io_PrintStream>(buffered, true);
  s->write('x');
  EXPECT_EQ(bytes->count, 0);
  s->write('\n');
  EXPECT_EQ(bytes->count, 2);
  s->write("no line end"_j);
  EXPECT_EQ(bytes->count, 13);  // every array write flushes
  s->println(static_cast<java_lang_Object*>("y"_j));
  EXPECT_EQ(bytesText(bytes), "x\nno line endy\r\n");
}

// A failure in close still drops the streams and cannot run close twice.
TEST(PrintStream, FailuresSetTroubleOnly) {
  auto* sink = jnew<test_FailingOutputStream>();
  auto* s = jnew<java_io_PrintStream>(sink, true);
  s->println("x"_j);
  EXPECT_TRUE(s->trouble);
  s->flush();
  s->close();
  EXPECT_EQ(s->out, nullptr);
  EXPECT_EQ(s->textOut, nullptr);
  s->close();
  s->write(1);
}

TEST(ThrowablePrinting, PrintWriterFormWritesTwoLines) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* w = jnew<java_io_PrintWriter>(bytes, true);
  auto* e = jnew<java_io_IOException>("disk full"_j);
  e->printStackTrace(w);
  EXPECT_EQ(bytesText(bytes), ascii(e->toString()) + "\r\nStacktrace_not_available\r\n");
  auto* plain = jnew<java_lang_RuntimeException>();
  plain->printStackTrace(w);
  EXPECT_EQ(bytesText(bytes), ascii(e->toString()) + "\r\nStacktrace_not_available\r\n" +
                                  ascii(plain->getClass()->getName()) + "\r\nStacktrace_not_available\r\n");
}

// The standard error's shape (a print stream that flushes automatically over
// a 128-byte buffer on descriptor 2): a printed throwable arrives at once.
TEST(ThrowablePrinting, ReachesDescriptorTwoAtOnce) {
  CapturedStderr captured;
  auto* err = jnew<java_io_PrintStream>(
      jnew<java_io_BufferedOutputStream>(jnew<java_io_FileOutputStream>(java_io_FileDescriptor::err), 128), true);
  auto* e = jnew<java_lang_NumberFormatException>("abc"_j);
  err->println(static_cast<java_lang_Object*>(e));
  std::string first = captured.available();
  e->printStackTrace(err);
  std::string second = captured.available();
  captured.restore();
  EXPECT_EQ(first, ascii(e->toString()) + "\r\n");
  EXPECT_EQ(second, ascii(e->toString()) + "\r\nStacktrace_not_available\r\n");
}

TEST(ThrowablePrinting, DefaultFormGoesToTheSystemsErrorStream) {
  CapturedStderr captured;
  auto* e = jnew<java_io_EOFException>();
  e->printStackTrace();
  std::string printed = captured.available();
  captured.restore();
  EXPECT_EQ(printed, ascii(e->toString()) + "\r\nStacktrace_not_available\r\n");
}
