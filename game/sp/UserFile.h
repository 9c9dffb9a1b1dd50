// Safe replacement of the per-user files. A file is never rewritten in
// place: the new bytes go to a temporary file in the same folder, are
// flushed to disk, and a rename puts them under the file's name, so that a
// crash or a full disk at any moment leaves either the previous version or
// the new one, never a torn file. Files that turn out damaged are moved
// aside under a new name rather than overwritten, so a later save cannot
// destroy what a repair might still recover.
#pragma once
#include <sys/types.h>

#include "lib/java/io/File.h"

class sp_UserFile : public java_lang_Object {
  J_CLASS(sp_UserFile)

public:
  // The system calls that change the disk, replaceable by tests that make
  // them fail or stop at a chosen moment.
  struct Hooks {
    // mkostemp with O_CLOEXEC.
    int (*makeTemporary)(char* pattern);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
  };
  static Hooks hooks;
  static const Hooks systemHooks;

  // Puts data under the name of file. With backup, the previous file (when
  // there is one) becomes the backup in the same step, replacing the old
  // backup; rotated (when given) tells whether that happened. False when
  // anything failed; the files are then as they were, or the old version is
  // the backup and the name is missing (which readers treat as damaged).
  static jboolean replace(java_io_File* file, java_io_File* backup, jbyteArray* data, jboolean* rotated);
  static jboolean replace(java_io_File* file, jbyteArray* data) { return replace(file, nullptr, data, nullptr); }

  // Moves a damaged file to name + ".damaged" (or ".damaged-2" and on when
  // that is taken); null when it could not be moved.
  static java_io_File* keepAside(java_io_File* file);
};
