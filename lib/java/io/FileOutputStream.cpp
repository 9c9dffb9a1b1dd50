#include "lib/java/io/FileOutputStream.h"

J_DEFINE_CLASS(java_io_FileOutputStream, java_io_OutputStream, nullptr)

java_io_FileOutputStream::java_io_FileOutputStream(java_lang_String* name) : fd(jnew<java_io_FileDescriptor>()) {
  if (name == nullptr) jThrow(jnew<java_lang_NullPointerException>());
  try {
    fd->openForWriting(name);
  } catch (java_io_IOException*) {
    jThrow(jnew<java_io_FileNotFoundException>(name));
  }
}

java_io_FileOutputStream::java_io_FileOutputStream(java_io_File* file) : java_io_FileOutputStream(file->path) {}

java_io_FileOutputStream::java_io_FileOutputStream(java_io_FileDescriptor* fd) : fd(fd) {
  if (fd == nullptr) jThrow(jnew<java_lang_NullPointerException>());
}

void java_io_FileOutputStream::write(jint b) {
  jbyte one = jbyte(b);
  fd->writeAll(&one, 1);
}

void java_io_FileOutputStream::write(jbyteArray* b, jint off, jint len) {
  java_io_FileDescriptor::checkRange(b, off, len);
  fd->writeAll(b->data + off, len);
}
