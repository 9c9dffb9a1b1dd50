// Text output on a byte stream that never throws: characters are written as
// their low 8 bits, lines end with CR LF.
#pragma once
#include "lib/java/io/OutputStream.h"

class java_io_PrintStream : public java_io_OutputStream {
  J_CLASS(java_io_PrintStream)

public:
  java_io_PrintStream(java_io_OutputStream* out, jboolean autoFlush);

  void close() override;
  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;
  void flush() override;

  void print(java_lang_String* s);
  void println();
  void println(java_lang_String* s);
  void println(java_lang_Object* o);
  jboolean checkError();

  java_io_OutputStream* out;
  jboolean autoFlush;
  jboolean trouble;
};
