#include "lib/java/io/InputStream.h"

J_DEFINE_CLASS(java_io_InputStream, java_lang_Object, nullptr)

jint java_io_InputStream::read(jbyteArray* b, jint off, jint len) {
  if (len <= 0) return 0;
  jint c = read();
  if (c < 0) return -1;
  b->data[off] = jbyte(c);
  jint n = 1;
  for (; n < len; n++) {
    c = read();
    if (c < 0) break;
    b->data[off + n] = jbyte(c);
  }
  return n;
}
