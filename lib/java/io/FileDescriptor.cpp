#include "lib/java/io/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

J_DEFINE_CLASS(java_io_FileDescriptor, java_lang_Object, java_io_FileDescriptor::clinit)

java_io_FileDescriptor* java_io_FileDescriptor::in;
java_io_FileDescriptor* java_io_FileDescriptor::out;
java_io_FileDescriptor* java_io_FileDescriptor::err;

void java_io_FileDescriptor::clinit() {
  in = jnew<java_io_FileDescriptor>(0);
  out = jnew<java_io_FileDescriptor>(1);
  err = jnew<java_io_FileDescriptor>(2);
}

void java_io_FileDescriptor::checkRange(jbyteArray* b, jint off, jint len) {
  if (off < 0 || len < 0 || int64_t(off) + len > b->length) jThrow(jnew<java_lang_ArrayIndexOutOfBoundsException>());
}

const char* java_io_FileDescriptor::nativeName(java_lang_String* name, char* buffer, jint size) {
  name->toCString(buffer, size);
  for (jint i = 0; i < name->count; i++)
    if (name->chars[i] == 0) buffer[0] = 0;
  return buffer;
}

// Created files are private to the user, and no descriptor leaks into
// programs the process starts.
void java_io_FileDescriptor::open(java_lang_String* name, int flags) {
  const char* path = nativeName(name, jAnsiBuffer, jint(sizeof(jAnsiBuffer)));
  int result;
  do {
    result = ::open(path, flags | O_CLOEXEC, 0600);
  } while (result < 0 && errno == EINTR);
  if (result < 0) jThrowErrnoIOException();
  fd = result;
}

void java_io_FileDescriptor::openForReading(java_lang_String* name) { open(name, O_RDONLY); }

void java_io_FileDescriptor::openForWriting(java_lang_String* name) { open(name, O_WRONLY | O_CREAT | O_TRUNC); }

jint java_io_FileDescriptor::readSome(jbyte* into, jint len) {
  ssize_t n;
  do {
    n = ::read(fd, into, size_t(len));
  } while (n < 0 && errno == EINTR);
  if (n < 0) jThrowErrnoIOException();
  return jint(n);
}

// A short write is not a failure: the rest follows in further calls. Only
// a real error (or a write that cannot make progress) throws.
void java_io_FileDescriptor::writeAll(const jbyte* bytes, jint len) {
  while (len > 0) {
    ssize_t n = ::write(fd, bytes, size_t(len));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) jThrowErrnoIOException();
    if (n == 0) jThrowErrnoIOException(EIO);
    bytes += n;
    len -= jint(n);
  }
}

// A descriptor that cannot be synced (a pipe, a terminal, /dev/null
// opened by name) has nothing to commit; that is not a failure.
void java_io_FileDescriptor::commit() {
  if (uint32_t(fd) <= 2) return;
  if (::fsync(fd) < 0 && errno != EINVAL) jThrowErrnoIOException();
}

// The descriptor is released whatever close answers: on Linux it is gone
// even after an error, and a retry could close a descriptor that another
// open has reused meanwhile.
void java_io_FileDescriptor::close() {
  if (fd == -1) return;
  int result = ::close(fd);
  fd = -1;
  if (result < 0 && errno != EINTR) jThrowErrnoIOException();
}
