// Characters to bytes: each character's low 8 bits, no code page.
// Nothing stays buffered between calls.
#pragma once
#include "lib/java/io/OutputStream.h"
#include "lib/java/io/Writer.h"

class java_io_OutputStreamWriter : public java_io_Writer {
  J_CLASS(java_io_OutputStreamWriter)

public:
  explicit java_io_OutputStreamWriter(java_io_OutputStream* out);

  void close() override;
  void write(java_lang_String* s, jint off, jint len) override;
  void write(jcharArray* buf, jint off, jint len) override;
  using java_io_Writer::write;
  void flush() override;

  // Null once closed.
  java_io_OutputStream* out;
  // The conversion buffer.
  jbyteArray* bb;
};
