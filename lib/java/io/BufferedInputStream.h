// Reads its source in blocks of the buffer's size. No mark, skip or
// available.
#pragma once
#include "lib/java/io/FilterInputStream.h"

class java_io_BufferedInputStream : public java_io_FilterInputStream {
  J_CLASS(java_io_BufferedInputStream)

public:
  java_io_BufferedInputStream(java_io_InputStream* in, jint size);

  jint read() override;
  jint read(jbyteArray* b, jint off, jint len) override;

  jbyteArray* buf;
  // Valid bytes in buf, and the next one to hand out.
  jint count;
  jint pos;

private:
  void fill();
};
