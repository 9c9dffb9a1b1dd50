// Text output that never throws: an I/O failure only sets `trouble`.
// Characters are written as their low 8 bits, lines end with CR LF.
#pragma once
#include "lib/java/io/OutputStream.h"
#include "lib/java/io/Writer.h"

class java_io_PrintWriter : public java_io_Writer {
  J_CLASS(java_io_PrintWriter)

public:
  // Writes through an 8192-character buffer; autoFlush flushes at every
  // println.
  java_io_PrintWriter(java_io_OutputStream* out, jboolean autoFlush);

  void close() override;
  void write(java_lang_String* s, jint off, jint len) override;
  void write(jcharArray* buf, jint off, jint len) override;
  using java_io_Writer::write;
  void flush() override;

  // "null" for null.
  void print(java_lang_String* s);
  void println();
  void println(java_lang_String* s);
  void println(java_lang_Object* o);

  // Null once closed.
  java_io_Writer* out;
  jboolean autoFlush;
  // An I/O failure was swallowed.
  jboolean trouble;
  java_lang_String* lineSeparator;

private:
  template <class Body>
  void guarded(Body body);
};
