// Reads a file through its descriptor.
#pragma once
#include "lib/java/io/File.h"
#include "lib/java/io/FileDescriptor.h"
#include "lib/java/io/InputStream.h"

class java_io_FileInputStream : public java_io_InputStream {
  J_CLASS(java_io_FileInputStream)

public:
  // Opens the file; failure throws FileNotFoundException with the name.
  explicit java_io_FileInputStream(java_lang_String* name);
  explicit java_io_FileInputStream(java_io_File* file);
  // Reads an open descriptor (the standard input).
  explicit java_io_FileInputStream(java_io_FileDescriptor* fd);

  void close() override { fd->close(); }
  jint read() override;
  jint read(jbyteArray* b, jint off, jint len) override;

  java_io_FileDescriptor* fd;
};
