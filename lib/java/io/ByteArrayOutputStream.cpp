#include "lib/java/io/ByteArrayOutputStream.h"

J_DEFINE_CLASS(java_io_ByteArrayOutputStream, java_io_OutputStream, nullptr)

java_io_ByteArrayOutputStream::java_io_ByteArrayOutputStream(jint size) : buf(jNewArray<jbyte>(size)), count(0) {}

// Grows to twice the capacity, or to what is needed when that is more.
void java_io_ByteArrayOutputStream::ensureRoom(jint needed) {
  if (needed <= buf->length - count) return;
  int64_t wanted = int64_t(count) + needed;
  int64_t doubled = int64_t(buf->length) * 2;
  int64_t capacity = doubled > wanted ? doubled : wanted;
  if (capacity > 0x7fffffff - 16) capacity = wanted;
  if (capacity > 0x7fffffff - 16) jThrow(jnew<java_lang_OutOfMemoryError>());
  jbyteArray* bigger = jNewArray<jbyte>(jint(capacity));
  memcpy(bigger->data, buf->data, size_t(count));
  buf = bigger;
}

void java_io_ByteArrayOutputStream::write(jint b) {
  ensureRoom(1);
  buf->data[count++] = jbyte(b);
}

void java_io_ByteArrayOutputStream::write(jbyteArray* b, jint off, jint len) {
  if (len <= 0) return;
  ensureRoom(len);
  memcpy(buf->data + count, b->data + off, size_t(len));
  count += len;
}

jbyteArray* java_io_ByteArrayOutputStream::toByteArray() {
  jbyteArray* copy = jNewArray<jbyte>(count);
  memcpy(copy->data, buf->data, size_t(count));
  return copy;
}

java_lang_String* java_io_ByteArrayOutputStream::toString() { return jnew<java_lang_String>(buf, 0, count); }
