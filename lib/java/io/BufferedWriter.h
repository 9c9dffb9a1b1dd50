// Collects characters and passes them on in buffer-sized blocks.
#pragma once
#include "lib/java/io/Writer.h"

class java_io_BufferedWriter : public java_io_Writer {
  J_CLASS(java_io_BufferedWriter)

public:
  // size <= 0 throws IllegalArgumentException.
  java_io_BufferedWriter(java_io_Writer* out, jint size);

  void close() override;
  void write(java_lang_String* s, jint off, jint len) override;
  // A block at least as large as the buffer goes straight through.
  void write(jcharArray* buf, jint off, jint len) override;
  using java_io_Writer::write;
  void flush() override;

  // Writes what is buffered to out without flushing out.
  void flushBuffer();

  // The "line.separator" system property (CR LF).
  static java_lang_String* systemLineSeparator();

  // Null once closed.
  java_io_Writer* out;
  jcharArray* cb;
  // The buffer's size, and the characters waiting in it.
  jint nChars;
  jint nextChar;
  // The system's line separator, taken at construction.
  java_lang_String* lineSeparator;

private:
  void append(const jchar* chars, jint len);
};
