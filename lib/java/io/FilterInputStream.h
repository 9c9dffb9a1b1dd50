// An input stream that passes everything to another one.
#pragma once
#include "lib/java/io/InputStream.h"

class java_io_FilterInputStream : public java_io_InputStream {
  J_CLASS(java_io_FilterInputStream)

public:
  explicit java_io_FilterInputStream(java_io_InputStream* in) : in(in) {}

  void close() override { in->close(); }
  jint read() override { return in->read(); }
  jint read(jbyteArray* b, jint off, jint len) override { return in->read(b, off, len); }

  java_io_InputStream* in;
};
