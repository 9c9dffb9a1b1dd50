#include "lib/java/io/PrintWriter.h"

#include "lib/java/io/BufferedWriter.h"
#include "lib/java/io/OutputStreamWriter.h"

J_DEFINE_CLASS(java_io_PrintWriter, java_io_Writer, nullptr)

namespace {

constexpr jint kBufferSize = 8192;

}  // namespace

java_io_PrintWriter::java_io_PrintWriter(java_io_OutputStream* out, jboolean autoFlush)
    : out(jnew<java_io_BufferedWriter>(jnew<java_io_OutputStreamWriter>(out), kBufferSize)),
      autoFlush(autoFlush),
      trouble(false),
      lineSeparator(java_io_BufferedWriter::systemLineSeparator()) {}

// An interrupted operation is ignored; any other I/O failure is remembered.
template <class Body>
void java_io_PrintWriter::guarded(Body body) {
  try {
    body();
  } catch (java_io_InterruptedIOException*) {
  } catch (java_io_IOException*) {
    trouble = true;
  }
}

void java_io_PrintWriter::write(java_lang_String* s, jint off, jint len) {
  guarded([&] {
    ensureOpen(out);
    out->write(s, off, len);
  });
}

void java_io_PrintWriter::write(jcharArray* buf, jint off, jint len) {
  guarded([&] {
    ensureOpen(out);
    out->write(buf, off, len);
  });
}

void java_io_PrintWriter::flush() {
  guarded([&] {
    ensureOpen(out);
    out->flush();
  });
}

// A failing close keeps out, so a later close tries again.
void java_io_PrintWriter::close() {
  if (out == nullptr) return;
  guarded([&] {
    out->close();
    out = nullptr;
  });
}

void java_io_PrintWriter::print(java_lang_String* s) { write(s == nullptr ? "null"_j : s); }

void java_io_PrintWriter::println() {
  guarded([&] {
    ensureOpen(out);
    out->write(lineSeparator);
    if (autoFlush) out->flush();
  });
}

void java_io_PrintWriter::println(java_lang_String* s) {
  print(s);
  println();
}

// An object whose text is null prints as "null".
void java_io_PrintWriter::println(java_lang_Object* o) {
  print(java_lang_String::valueOf(o));
  println();
}
