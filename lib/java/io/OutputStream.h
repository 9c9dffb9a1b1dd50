// Byte output streams.
#pragma once
#include "runtime/J.h"

class java_io_OutputStream : public java_lang_Object {
  J_RECORD(java_io_OutputStream)

public:
  virtual void close() {}
  // Writes the low 8 bits of b.
  virtual void write(jint b) = 0;
  // Writes b[off .. off + len); the base goes byte by byte through write(int).
  virtual void write(jbyteArray* b, jint off, jint len);
  virtual void flush() {}
};
