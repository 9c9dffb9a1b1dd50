#include "lib/java/io/DataOutputStream.h"

J_DEFINE_CLASS(java_io_DataOutputStream, java_io_FilterOutputStream, nullptr)

namespace {

constexpr jint kMaxEncodedLength = 65535;

jint encodedLength(jchar c) {
  if (c >= 0x0001 && c <= 0x007F) return 1;
  return c > 0x07FF ? 3 : 2;
}

}  // namespace

void java_io_DataOutputStream::writeBoolean(jboolean v) { out->write(v ? 1 : 0); }

void java_io_DataOutputStream::writeChar(jint v) {
  uint32_t u = uint32_t(v);
  out->write(jint((u >> 8) & 0xFF));
  out->write(jint(u & 0xFF));
}

void java_io_DataOutputStream::writeInt(jint v) {
  uint32_t u = uint32_t(v);
  out->write(jint(u >> 24));
  out->write(jint((u >> 16) & 0xFF));
  out->write(jint((u >> 8) & 0xFF));
  out->write(jint(u & 0xFF));
}

void java_io_DataOutputStream::writeLong(jlong v) {
  uint64_t u = uint64_t(v);
  writeInt(jint(uint32_t(u >> 32)));
  writeInt(jint(uint32_t(u)));
}

void java_io_DataOutputStream::writeUTF(java_lang_String* s) {
  jint length = 0;
  for (jint i = 0; i < s->count; i++) length += encodedLength(s->chars[i]);
  if (length > kMaxEncodedLength) jThrow(jnew<java_io_UTFDataFormatException>());
  writeChar(length);
  for (jint i = 0; i < s->count; i++) {
    uint32_t c = s->chars[i];
    switch (encodedLength(jchar(c))) {
      case 1:
        out->write(jint(c));
        break;
      case 2:
        out->write(jint(0xC0 | (c >> 6)));
        out->write(jint(0x80 | (c & 0x3F)));
        break;
      default:
        out->write(jint(0xE0 | (c >> 12)));
        out->write(jint(0x80 | ((c >> 6) & 0x3F)));
        out->write(jint(0x80 | (c & 0x3F)));
    }
  }
}
