// Character output streams.
#pragma once
#include "runtime/J.h"

class java_io_Writer : public java_lang_Object {
  J_RECORD(java_io_Writer)

public:
  virtual void close() = 0;
  virtual void write(java_lang_String* s, jint off, jint len) = 0;
  virtual void write(jcharArray* buf, jint off, jint len) = 0;
  // The whole string, through write(String, int, int).
  virtual void write(java_lang_String* s) { write(s, 0, s->length()); }
  virtual void flush() = 0;

protected:
  // The rule every writer applies before it touches its target.
  static void ensureOpen(const void* target) {
    if (target == nullptr) jThrow(jnew<java_io_IOException>("Stream closed"_j));
  }
};
