#include "lib/java/io/BufferedOutputStream.h"

J_DEFINE_CLASS(java_io_BufferedOutputStream, java_io_FilterOutputStream, nullptr)

java_io_BufferedOutputStream::java_io_BufferedOutputStream(java_io_OutputStream* out, jint size)
    : java_io_FilterOutputStream(out), buf(jNewArray<jbyte>(size)), count(0) {}

void java_io_BufferedOutputStream::flushBuffer() {
  if (count > 0) {
    out->write(buf, 0, count);
    count = 0;
  }
}

void java_io_BufferedOutputStream::write(jint b) {
  if (count >= buf->length) flushBuffer();
  buf->data[count++] = jbyte(b);
}

// A block at least as large as the buffer goes straight through.
void java_io_BufferedOutputStream::write(jbyteArray* b, jint off, jint len) {
  if (len >= buf->length) {
    flushBuffer();
    out->write(b, off, len);
    return;
  }
  if (len > buf->length - count) flushBuffer();
  memcpy(buf->data + count, b->data + off, size_t(len > 0 ? len : 0));
  count += len > 0 ? len : 0;
}

void java_io_BufferedOutputStream::flush() {
  flushBuffer();
  out->flush();
}
