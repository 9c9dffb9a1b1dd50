#include "lib/java/io/ByteArrayInputStream.h"

J_DEFINE_CLASS(java_io_ByteArrayInputStream, java_io_InputStream, nullptr)

java_io_ByteArrayInputStream::java_io_ByteArrayInputStream(jbyteArray* buf, jint offset, jint length)
    : buf(buf), pos(offset) {
  int64_t end = int64_t(offset) + length;
  count = end < buf->length ? jint(end) : buf->length;
}

jint java_io_ByteArrayInputStream::read() { return pos < count ? buf->data[pos++] & 0xff : -1; }

jint java_io_ByteArrayInputStream::read(jbyteArray* b, jint off, jint len) {
  if (pos >= count) return -1;
  jint n = count - pos < len ? count - pos : len;
  if (n <= 0) return 0;
  memcpy(b->data + off, buf->data + pos, size_t(n));
  pos += n;
  return n;
}
