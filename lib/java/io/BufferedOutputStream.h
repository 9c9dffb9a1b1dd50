// Collects writes in a buffer and passes them on in blocks.
#pragma once
#include "lib/java/io/FilterOutputStream.h"

class java_io_BufferedOutputStream : public java_io_FilterOutputStream {
  J_CLASS(java_io_BufferedOutputStream)

public:
  java_io_BufferedOutputStream(java_io_OutputStream* out, jint size);

  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;
  // Writes what is buffered, then flushes out.
  void flush() override;

  jbyteArray* buf;
  // Bytes waiting in buf.
  jint count;

private:
  void flushBuffer();
};
