// A POSIX file descriptor, and the descriptor calls the file streams share.
#pragma once
#include "runtime/J.h"

class java_io_FileDescriptor : public java_lang_Object {
  J_CLASS(java_io_FileDescriptor)

public:
  java_io_FileDescriptor() : fd(-1) {}
  explicit java_io_FileDescriptor(jint fd) : fd(fd) {}

  // The standard descriptors 0, 1 and 2.
  static java_io_FileDescriptor* in;
  static java_io_FileDescriptor* out;
  static java_io_FileDescriptor* err;
  static void clinit();

  // Opens name for reading, or for writing (created with owner-only
  // permission, truncated); failure throws IOException with errno's text.
  void openForReading(java_lang_String* name);
  void openForWriting(java_lang_String* name);
  // One read of up to len bytes: the count, 0 at the end.
  jint readSome(jbyte* into, jint len);
  // Writes all len bytes, however many calls that takes.
  void writeAll(const jbyte* bytes, jint len);
  // Commits a file's data to disk; descriptors 0, 1 and 2 are left alone.
  void commit();
  // Releases the descriptor; nothing when it is not open.
  void close();

  // The system call reads or writes b's memory directly, so a range
  // outside b throws ArrayIndexOutOfBoundsException.
  static void checkRange(jbyteArray* b, jint off, jint len);

  // The name as NUL-terminated 8-bit text in buffer; an empty text when it
  // does not fit or holds a NUL, so that the file call fails.
  static const char* nativeName(java_lang_String* name, char* buffer, jint size);

  // -1 when not open.
  jint fd;

private:
  void open(java_lang_String* name, int flags);
};
