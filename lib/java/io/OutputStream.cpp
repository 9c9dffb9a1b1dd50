#include "lib/java/io/OutputStream.h"

J_DEFINE_CLASS(java_io_OutputStream, java_lang_Object, nullptr)

void java_io_OutputStream::write(jbyteArray* b, jint off, jint len) {
  for (jint i = 0; i < len; i++) write(b->data[off + i]);
}
