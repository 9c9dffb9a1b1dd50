// A path name and the file-system operations the platform needs: test,
// size, delete, rename, create directories. Operations report failure by
// their result and never throw.
//
// Paths are normalised on construction: the other separator ('\') becomes
// the separator ('/'), and prefixLength marks the root part (a leading
// separator, a "//host" network prefix, or a drive "x:" with its separator)
// that getParent never cuts into.
#pragma once
#include "runtime/J.h"

class java_io_File : public java_lang_Object {
  J_CLASS(java_io_File)

public:
  explicit java_io_File(java_lang_String* path);
  // parent null: the child alone.
  java_io_File(java_lang_String* parent, java_lang_String* child);
  java_io_File(java_io_File* dir, java_lang_String* name);

  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override { return path; }

  // The path without its last name, or null when there is none.
  java_lang_String* getParent();
  jboolean exists();
  jboolean isDirectory();
  // The size of a file; 0 for a directory or when there is nothing.
  jlong length();
  // Removes a file, or an empty directory.
  jboolean delete0();
  jboolean rmdir0();
  // rmdir0 for a directory, else delete0.
  jboolean delete_();
  // Fails when dest already exists.
  jboolean renameTo(java_io_File* dest);
  // The directory is private to the user.
  jboolean mkdir();
  // Creates the directory with every missing parent.
  jboolean mkdirs();

  static java_lang_String* separator;
  static jchar separatorChar;
  static java_lang_String* pathSeparator;
  static jchar pathSeparatorChar;
  static void clinit();

  java_lang_String* path;
  // Length of the root part of path.
  jint prefixLength;

private:
  static java_lang_String* separatorProperty(java_lang_String* key, java_lang_String* fallback);
  void normalise(java_lang_String* given);
  static jint prefixLengthOf(java_lang_String* p);
  const char* nativePath();
};
