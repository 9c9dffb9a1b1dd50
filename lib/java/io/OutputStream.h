// Byte output streams.
#pragma once
#include "runtime/J.h"

class java_io_OutputStream : public java_lang_Object {
  J_RECORD(java_io_OutputStream)

public:
  virtual void close() {}
  virtual void write(jint b) = 0;
  virtual void write(jbyteArray* b, jint off, jint len);
  virtual void flush() {}

  void write(jbyteArray* b) { write(b, 0, b->length); }
};
