// Text output on a byte stream that never throws: an I/O failure only sets
// `trouble`. Text travels textOut -> charOut -> this stream's write(byte[])
// -> out, as the low 8 bits of each character; lines end with CR LF. The
// standard output and error are print streams that flush automatically.
#pragma once
#include "lib/java/io/FilterOutputStream.h"

class java_io_BufferedWriter;
class java_io_OutputStreamWriter;

class java_io_PrintStream : public java_io_FilterOutputStream {
  J_CLASS(java_io_PrintStream)

public:
  // autoFlush: flush out after every array write, line feed and line.
  java_io_PrintStream(java_io_OutputStream* out, jboolean autoFlush);

  void close() override;
  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;
  void flush() override;

  // "null" for null.
  void write(java_lang_String* s);
  void newLine();
  void println(java_lang_Object* o);
  // The classic conveniences on top: print is write, println ends the line.
  void print(java_lang_String* s) { write(s); }
  void println(java_lang_String* s);
  void println() { newLine(); }

  jboolean autoFlush;
  // An I/O failure was swallowed.
  jboolean trouble;
  // Set once close has begun, so that the close coming back through
  // charOut returns at once.
  jboolean closing;
  java_io_BufferedWriter* textOut;
  java_io_OutputStreamWriter* charOut;

private:
  template <class Body>
  void guarded(Body body);
  void ensureOpen();
};
