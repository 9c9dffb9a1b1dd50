// An output stream on a file descriptor.
#pragma once
#include "lib/java/io/OutputStream.h"

class java_io_FileOutputStream : public java_io_OutputStream {
  J_CLASS(java_io_FileOutputStream)

public:
  explicit java_io_FileOutputStream(jint fd) : fd(fd) {}

  void close() override;
  void write(jint b) override;
  void write(jbyteArray* b, jint off, jint len) override;

  jint fd;

private:
  void writeAll(const jbyte* bytes, jint len);
};
