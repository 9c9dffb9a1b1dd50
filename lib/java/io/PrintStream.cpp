#include "lib/java/io/PrintStream.h"

#include "lib/java/io/BufferedWriter.h"
#include "lib/java/io/OutputStreamWriter.h"

J_DEFINE_CLASS(java_io_PrintStream, java_io_FilterOutputStream, nullptr)

namespace {

constexpr jint kTextBufferSize = 8192;

}  // namespace

java_io_PrintStream::java_io_PrintStream(java_io_OutputStream* out, jboolean autoFlush)
    : java_io_FilterOutputStream(out), autoFlush(autoFlush), trouble(false), closing(false) {
  charOut = jnew<java_io_OutputStreamWriter>(this);
  textOut = jnew<java_io_BufferedWriter>(charOut, kTextBufferSize);
}

// An interrupted operation is ignored; any other I/O failure is remembered.
template <class Body>
void java_io_PrintStream::guarded(Body body) {
  try {
    body();
  } catch (java_io_InterruptedIOException*) {
  } catch (java_io_IOException*) {
    trouble = true;
  }
}

void java_io_PrintStream::ensureOpen() {
  if (out == nullptr) jThrow(jnew<java_io_IOException>("Stream closed"_j));
}

void java_io_PrintStream::write(jint b) {
  guarded([&] {
    ensureOpen();
    out->write(b);
    if (b == '\n' && autoFlush) out->flush();
  });
}

void java_io_PrintStream::write(jbyteArray* b, jint off, jint len) {
  guarded([&] {
    ensureOpen();
    out->write(b, off, len);
    if (autoFlush) out->flush();
  });
}

void java_io_PrintStream::flush() {
  guarded([&] {
    ensureOpen();
    out->flush();
  });
}

void java_io_PrintStream::write(java_lang_String* s) {
  if (s == nullptr) s = "null"_j;
  guarded([&] {
    ensureOpen();
    textOut->write(s);
    textOut->flushBuffer();
    if (autoFlush && s->indexOf('\n') >= 0) out->flush();
  });
}

void java_io_PrintStream::newLine() {
  guarded([&] {
    ensureOpen();
    textOut->write(textOut->lineSeparator);
    textOut->flushBuffer();
    if (autoFlush) out->flush();
  });
}

void java_io_PrintStream::println(java_lang_Object* o) {
  write(java_lang_String::valueOf(o));
  newLine();
}

void java_io_PrintStream::println(java_lang_String* s) {
  write(s);
  newLine();
}

// Closing textOut closes charOut, whose target is this stream: the flag
// set first makes that inner close return, and a failure here cannot let
// a second close run. The streams are dropped either way.
void java_io_PrintStream::close() {
  if (closing) return;
  closing = true;
  guarded([&] {
    textOut->close();
    out->close();
  });
  textOut = nullptr;
  charOut = nullptr;
  out = nullptr;
}
