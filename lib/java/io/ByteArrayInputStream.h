// Reads a range of a byte array that it shares with the caller.
#pragma once
#include "lib/java/io/InputStream.h"

class java_io_ByteArrayInputStream : public java_io_InputStream {
  J_CLASS(java_io_ByteArrayInputStream)

public:
  // Reads buf[offset .. offset + length), cut at the array's end.
  java_io_ByteArrayInputStream(jbyteArray* buf, jint offset, jint length);

  jint read() override;
  jint read(jbyteArray* b, jint off, jint len) override;

  jbyteArray* buf;
  jint pos;
  // The end of the readable range.
  jint count;
};
