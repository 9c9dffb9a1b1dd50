#include "lib/java/io/PrintStream.h"

J_DEFINE_CLASS(java_io_PrintStream, java_io_OutputStream, nullptr)

java_io_PrintStream::java_io_PrintStream(java_io_OutputStream* out, jboolean autoFlush)
    : out(out), autoFlush(autoFlush), trouble(false) {}

void java_io_PrintStream::write(jint b) {
  try {
    if (out != nullptr) out->write(b);
  } catch (java_io_IOException*) {
    trouble = true;
  }
}

void java_io_PrintStream::write(jbyteArray* b, jint off, jint len) {
  try {
    if (out != nullptr) out->write(b, off, len);
  } catch (java_io_IOException*) {
    trouble = true;
  }
}

void java_io_PrintStream::flush() {
  try {
    if (out != nullptr) out->flush();
  } catch (java_io_IOException*) {
    trouble = true;
  }
}

void java_io_PrintStream::close() {
  if (out == nullptr) return;
  try {
    out->flush();
    out->close();
  } catch (java_io_IOException*) {
    trouble = true;
  }
  out = nullptr;
}

void java_io_PrintStream::print(java_lang_String* s) {
  if (s == nullptr) s = "null"_j;
  jbyteArray* bytes = jNewArray<jbyte>(s->count);
  s->getBytes(0, s->count, bytes, 0);
  write(bytes, 0, bytes->length);
}

void java_io_PrintStream::println() {
  print("\r\n"_j);
  if (autoFlush) flush();
}

void java_io_PrintStream::println(java_lang_String* s) {
  print(s);
  println();
}

void java_io_PrintStream::println(java_lang_Object* o) { println(java_lang_String::valueOf(o)); }

jboolean java_io_PrintStream::checkError() {
  flush();
  return trouble;
}
