#include "lib/java/io/FileOutputStream.h"

#include <unistd.h>

#include <cerrno>

J_DEFINE_CLASS(java_io_FileOutputStream, java_io_OutputStream, nullptr)

// Loops until every byte is written; only a real error throws.
void java_io_FileOutputStream::writeAll(const jbyte* bytes, jint len) {
  while (len > 0) {
    ssize_t n = ::write(fd, bytes, size_t(len));
    if (n < 0) {
      if (errno == EINTR) continue;
      jThrowErrnoIOException();
    }
    bytes += n;
    len -= jint(n);
  }
}

void java_io_FileOutputStream::write(jint b) {
  jbyte byte = jbyte(b);
  writeAll(&byte, 1);
}

void java_io_FileOutputStream::write(jbyteArray* b, jint off, jint len) { writeAll(b->data + off, len); }

// The descriptor is released whatever close answers: a retry could close a
// descriptor that another open has reused.
void java_io_FileOutputStream::close() {
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
}
