#include "lib/java/io/FileInputStream.h"

J_DEFINE_CLASS(java_io_FileInputStream, java_io_InputStream, nullptr)

java_io_FileInputStream::java_io_FileInputStream(java_lang_String* name) : fd(jnew<java_io_FileDescriptor>()) {
  if (name == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  try {
    fd->openForReading(name);
  } catch (java_io_IOException*) {
    jThrow(jnew<java_io_FileNotFoundException>(name));
  }
}

java_io_FileInputStream::java_io_FileInputStream(java_io_File* file) : java_io_FileInputStream(file->path) {}

java_io_FileInputStream::java_io_FileInputStream(java_io_FileDescriptor* fd) : fd(fd) {
  if (fd == nullptr) jThrow(jnew<java_lang_NullPointerException>());
}

jint java_io_FileInputStream::read() {
  jbyte one;
  return fd->readSome(&one, 1) == 0 ? -1 : one & 0xff;
}

jint java_io_FileInputStream::read(jbyteArray* b, jint off, jint len) {
  if (len == 0) return 0;
  java_io_FileDescriptor::checkRange(b, off, len);
  jint n = fd->readSome(b->data + off, len);
  return n == 0 ? -1 : n;
}
