// Collects written bytes in a growing array.
#pragma once
#include "lib/java/io/OutputStream.h"

class java_io_ByteArrayOutputStream : public java_io_OutputStream {
  J_CLASS(java_io_ByteArrayOutputStream)

public:
  // size: the starting capacity.
  explicit java_io_ByteArrayOutputStream(jint size);

  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;
  // The written bytes decoded as 8-bit text.
  java_lang_String* toString() override;

  // A copy of the written bytes.
  jbyteArray* toByteArray();

  jbyteArray* buf;
  // Bytes written.
  jint count;

private:
  void ensureRoom(jint needed);
};
