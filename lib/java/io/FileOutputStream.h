// Writes a file through its descriptor.
#pragma once
#include "lib/java/io/File.h"
#include "lib/java/io/FileDescriptor.h"
#include "lib/java/io/OutputStream.h"

class java_io_FileOutputStream : public java_io_OutputStream {
  J_CLASS(java_io_FileOutputStream)

public:
  // Creates or truncates the file (owner-only permission); failure throws
  // FileNotFoundException with the name.
  explicit java_io_FileOutputStream(java_lang_String* name);
  explicit java_io_FileOutputStream(java_io_File* file);
  // Writes an open descriptor (the standard output and error).
  explicit java_io_FileOutputStream(java_io_FileDescriptor* fd);
  explicit java_io_FileOutputStream(jint fd) : java_io_FileOutputStream(jnew<java_io_FileDescriptor>(fd)) {}

  void close() override { fd->close(); }
  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;
  // Commits the file to disk (nothing for the standard descriptors).
  void flush() override { fd->commit(); }

  java_io_FileDescriptor* fd;
};
