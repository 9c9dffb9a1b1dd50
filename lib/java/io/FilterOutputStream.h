// An output stream that passes everything to another one.
#pragma once
#include "lib/java/io/OutputStream.h"

class java_io_FilterOutputStream : public java_io_OutputStream {
  J_CLASS(java_io_FilterOutputStream)

public:
  explicit java_io_FilterOutputStream(java_io_OutputStream* out) : out(out) {}

  // Flushes (an IOException from that is ignored), then closes out.
  void close() override;
  void write(jint b) override { out->write(b); }
  // Byte by byte through out's write(int), not out's array write.
  void write(jbyteArray* b, jint off, jint len) override;
  void flush() override { out->flush(); }

  java_io_OutputStream* out;
};
