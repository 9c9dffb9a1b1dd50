// Reads big-endian values and length-prefixed modified UTF-8 strings (the
// encoding of the per-user files). Every typed read throws EOFException
// when the input ends inside the value; read() itself answers -1.
#pragma once
#include "lib/java/io/DataInput.h"
#include "lib/java/io/FilterInputStream.h"

class java_io_DataInputStream : public java_io_FilterInputStream, public java_io_DataInput {
  J_CLASS(java_io_DataInputStream)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_io_FilterInputStream, java_io_DataInput)

public:
  explicit java_io_DataInputStream(java_io_InputStream* in) : java_io_FilterInputStream(in) {}

  // Any non-zero byte is true.
  virtual jboolean readBoolean();
  virtual jbyte readByte();
  virtual jlong readLong();
  virtual jchar readChar();
  virtual java_lang_String* readUTF();
  virtual jint readInt();

  jint readUnsignedByte() override;
  jint readUnsignedShort() override;

  // Decodes a string from any source: an unsigned 16-bit byte count, then
  // that many bytes of modified UTF-8. Malformed bytes throw
  // UTFDataFormatException; over-long forms and unpaired surrogates pass.
  static java_lang_String* readUTF(java_io_DataInput* in);

private:
  jint readByteOrEOF();
};
