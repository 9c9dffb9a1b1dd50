#include "lib/java/io/BufferedWriter.h"

#include "lib/java/lang/System.h"
#include "lib/java/util/Properties.h"

J_DEFINE_CLASS(java_io_BufferedWriter, java_io_Writer, nullptr)

java_io_BufferedWriter::java_io_BufferedWriter(java_io_Writer* out, jint size)
    : out(out), cb(nullptr), nChars(size), nextChar(0), lineSeparator(systemLineSeparator()) {
  if (size <= 0) jThrow(jnew<java_lang_IllegalArgumentException>("Buffer size <= 0"_j));
  cb = jNewArray<jchar>(size);
}

// The system's writers are made while the system class initialises, after
// its properties are in place; a writer made before that gets CR LF too.
java_lang_String* java_io_BufferedWriter::systemLineSeparator() {
  jInitClass(&java_lang_System::classRecord);
  java_lang_String* separator = nullptr;
  if (java_lang_System::props != nullptr) separator = java_lang_System::getProperty("line.separator"_j);
  return separator != nullptr ? separator : "\r\n"_j;
}

void java_io_BufferedWriter::flushBuffer() {
  ensureOpen(out);
  if (nextChar == 0) return;
  out->write(cb, 0, nextChar);
  nextChar = 0;
}

// Fills the buffer chunk by chunk, passing it on each time it is full.
void java_io_BufferedWriter::append(const jchar* chars, jint len) {
  while (len > 0) {
    jint room = nChars - nextChar;
    jint n = len < room ? len : room;
    memcpy(cb->data + nextChar, chars, size_t(n) * sizeof(jchar));
    nextChar += n;
    chars += n;
    len -= n;
    if (nextChar >= nChars) flushBuffer();
  }
}

void java_io_BufferedWriter::write(jcharArray* buf, jint off, jint len) {
  ensureOpen(out);
  if (len >= nChars) {
    flushBuffer();
    out->write(buf, off, len);
    return;
  }
  append(buf->data + off, len);
}

void java_io_BufferedWriter::write(java_lang_String* s, jint off, jint len) {
  ensureOpen(out);
  append(s->chars + off, len);
}

void java_io_BufferedWriter::flush() {
  flushBuffer();
  out->flush();
}

void java_io_BufferedWriter::close() {
  if (out == nullptr) return;
  flushBuffer();
  out->close();
  out = nullptr;
  cb = nullptr;
}
