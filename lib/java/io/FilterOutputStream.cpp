#include "lib/java/io/FilterOutputStream.h"

J_DEFINE_CLASS(java_io_FilterOutputStream, java_io_OutputStream, nullptr)

void java_io_FilterOutputStream::close() {
  try {
    flush();
  } catch (java_io_IOException*) {
  }
  out->close();
}

void java_io_FilterOutputStream::write(jbyteArray* b, jint off, jint len) {
  for (jint i = 0; i < len; i++) out->write(b->data[off + i]);
}
