#include "lib/java/io/BufferedInputStream.h"

J_DEFINE_CLASS(java_io_BufferedInputStream, java_io_FilterInputStream, nullptr)

java_io_BufferedInputStream::java_io_BufferedInputStream(java_io_InputStream* in, jint size)
    : java_io_FilterInputStream(in), buf(jNewArray<jbyte>(size)), count(0), pos(0) {}

void java_io_BufferedInputStream::fill() {
  pos = 0;
  count = 0;
  jint n = in->read(buf, 0, buf->length);
  if (n > 0) count = n;
}

jint java_io_BufferedInputStream::read() {
  if (pos >= count) {
    fill();
    if (pos >= count) return -1;
  }
  return buf->data[pos++] & 0xff;
}

// A request at least as large as the buffer bypasses it when it is empty.
jint java_io_BufferedInputStream::read(jbyteArray* b, jint off, jint len) {
  jint available = count - pos;
  if (available <= 0) {
    if (len >= buf->length) return in->read(b, off, len);
    fill();
    available = count - pos;
    if (available <= 0) return -1;
  }
  jint n = available < len ? available : len;
  if (n <= 0) return 0;
  memcpy(b->data + off, buf->data + pos, size_t(n));
  pos += n;
  return n;
}
