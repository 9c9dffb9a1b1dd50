// The per-user data directory: high scores, the user list and saved games.
// Whole-file read, write and replacing rename report failure by their
// result and never throw for file-system failures, so that the game can
// fall back to a backup copy.
#pragma once
#include "lib/java/io/File.h"

class rt_DataDir : public java_lang_Object {
  J_CLASS(rt_DataDir)

public:
  explicit rt_DataDir(java_io_File* directory) : directory(directory) {}

  // The directory when it exists as a directory or can be made with its
  // missing parents; otherwise (and for null) the current directory ".".
  static rt_DataDir* choose(java_io_File* directory);
  // The program's folder in the user's data folder ($XDG_DATA_HOME, made
  // when missing), or null when no data folder is known.
  static java_io_File* defaultDirectory(java_lang_String* programName);

  java_io_File* file(java_lang_String* name);
  // name + ".dat".
  java_io_File* dataFile(java_lang_String* name);
  // name + ".bak".
  java_io_File* backupFile(java_lang_String* name);

  // The whole file; null when it is empty, missing or cannot be read.
  static jbyteArray* read(java_io_File* file);
  // Replaces the file's contents; on failure nothing stays under the name.
  static jboolean write(java_io_File* file, jbyteArray* data);
  // Moves from onto to, replacing it; true when there is nothing to move.
  static jboolean rename(java_io_File* from, java_io_File* to);

  java_io_File* directory;

private:
  java_io_File* withSuffix(java_lang_String* name, java_lang_String* suffix);
};
