#include "lib/java/io/DataInputStream.h"

J_DEFINE_CLASS_IMPLEMENTING(java_io_DataInputStream, java_io_FilterInputStream, java_io_DataInput, nullptr)

namespace {

[[noreturn]] void throwEOF() { jThrow(jnew<java_io_EOFException>()); }
[[noreturn]] void throwMalformed() { jThrow(jnew<java_io_UTFDataFormatException>()); }

jboolean isContinuation(jint c) { return (c & 0xC0) == 0x80; }

}  // namespace

jint java_io_DataInputStream::readByteOrEOF() {
  jint b = in->read();
  if (b < 0) throwEOF();
  return b;
}

jboolean java_io_DataInputStream::readBoolean() { return readByteOrEOF() != 0; }

jbyte java_io_DataInputStream::readByte() { return jbyte(readByteOrEOF()); }

jint java_io_DataInputStream::readUnsignedByte() { return readByteOrEOF(); }

// Every byte of a value is read, in order, before the end is checked.
jint java_io_DataInputStream::readUnsignedShort() {
  jint b0 = in->read();
  jint b1 = in->read();
  if ((b0 | b1) < 0) throwEOF();
  return (b0 << 8) + b1;
}

jchar java_io_DataInputStream::readChar() { return jchar(readUnsignedShort()); }

jint java_io_DataInputStream::readInt() {
  jint b0 = in->read();
  jint b1 = in->read();
  jint b2 = in->read();
  jint b3 = in->read();
  if ((b0 | b1 | b2 | b3) < 0) throwEOF();
  return jint((uint32_t(b0) << 24) | (uint32_t(b1) << 16) | (uint32_t(b2) << 8) | uint32_t(b3));
}

// The high half is read first.
jlong java_io_DataInputStream::readLong() {
  uint32_t high = uint32_t(readInt());
  uint32_t low = uint32_t(readInt());
  return jlong((uint64_t(high) << 32) | low);
}

java_lang_String* java_io_DataInputStream::readUTF() { return readUTF(this); }

java_lang_String* java_io_DataInputStream::readUTF(java_io_DataInput* in) {
  jint n = in->readUnsignedShort();
  jcharArray* units = jNewArray<jchar>(n);
  jint consumed = 0;
  jint decoded = 0;
  while (consumed < n) {
    jint c = in->readUnsignedByte();
    switch (c >> 4) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        consumed += 1;
        units->data[decoded++] = jchar(c);
        break;
      case 12: case 13: {
        consumed += 2;
        if (consumed > n) throwMalformed();
        jint c2 = in->readUnsignedByte();
        if (!isContinuation(c2)) throwMalformed();
        units->data[decoded++] = jchar(((c & 0x1F) << 6) | (c2 & 0x3F));
        break;
      }
      case 14: {
        consumed += 3;
        if (consumed > n) throwMalformed();
        jint c2 = in->readUnsignedByte();
        jint c3 = in->readUnsignedByte();
        if (!isContinuation(c2) || !isContinuation(c3)) throwMalformed();
        units->data[decoded++] = jchar(((c & 0x0F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F));
        break;
      }
      default:
        throwMalformed();
    }
  }
  return jnew<java_lang_String>(units, 0, decoded);
}
