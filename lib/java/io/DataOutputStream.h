// Writes big-endian values and length-prefixed modified UTF-8 strings (the
// encoding of the per-user files). Buffers nothing itself.
#pragma once
#include "lib/java/io/FilterOutputStream.h"

class java_io_DataOutputStream : public java_io_FilterOutputStream {
  J_CLASS(java_io_DataOutputStream)

public:
  explicit java_io_DataOutputStream(java_io_OutputStream* out) : java_io_FilterOutputStream(out) {}

  void write(jint b) override { out->write(b); }
  void write(jbyteArray* b, jint off, jint len) override { out->write(b, off, len); }
  void flush() override { out->flush(); }

  virtual void writeBoolean(jboolean v);
  // The low 8 bits of v.
  virtual void writeByte(jint v) { write(v); }
  virtual void writeLong(jlong v);
  // The low 16 bits of v.
  virtual void writeChar(jint v);
  // An unsigned 16-bit byte count, then modified UTF-8 (U+0000 as C0 80,
  // surrogates one by one). A string needing more than 65535 bytes throws
  // UTFDataFormatException before anything is written.
  virtual void writeUTF(java_lang_String* s);
  virtual void writeInt(jint v);
};
