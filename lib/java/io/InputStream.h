// Byte input streams.
#pragma once
#include "runtime/J.h"

class java_io_InputStream : public java_lang_Object {
  J_RECORD(java_io_InputStream)

public:
  virtual void close() {}
  // The next byte as 0..255, or -1 at the end.
  virtual jint read() = 0;
  // Up to len bytes into b[off..]: the count read, or -1 at the end. The
  // base reads byte by byte through read().
  virtual jint read(jbyteArray* b, jint off, jint len);
};
