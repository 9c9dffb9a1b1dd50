// The table of the best results, kept in rank order in the per-user data
// directory (stem + ".dat", a version byte, a count, the records and an
// Adler-32 trailer) and shown in a list gadget.
//
// A file that is damaged or of another version is moved aside when it is
// read, so the next accepted result, which rewrites the table, never
// destroys it.
#pragma once
#include "runtime/J.h"

class gui_GadgetDialog;
class java_io_DataInputStream;
class java_util_zip_Adler32;
class rt_DataDir;
class sp_HighScore;
class util_AsynVector;

class sp_HighScores : public java_lang_Object {
  J_CLASS(sp_HighScores)

public:
  enum LoadResult : jint { nothing, loaded, damaged, otherVersion };

  // The subclass reads the file (loadFile) once it is complete, since the
  // file's version and records are its own.
  sp_HighScores(java_lang_String* stem, gui_GadgetDialog* dialog, jint listId, jint capacity, rt_DataDir* dataDir);

  virtual jint getVersion() = 0;
  virtual sp_HighScore* readEntry(java_io_DataInputStream* in) = 0;

  // Reads the stem's file; a damaged file or one of another version is
  // moved aside.
  void loadFile();
  LoadResult load(jbyteArray* data);
  // False when the result does not enter the table (then nothing changed).
  jboolean submit(sp_HighScore* record);
  void add(sp_HighScore* record);
  jbyteArray* serialize();
  // Whether the table reached the disk. Write errors are not shown to the
  // player: the table stays in memory.
  jboolean save();
  jboolean isFull() { return count() >= capacity; }
  jint count();
  sp_HighScore* entryAt(jint index);

  java_lang_String* stem;
  gui_GadgetDialog* dialog;
  jint listId;
  util_AsynVector* entries;
  sp_HighScore* lastAdded = nullptr;
  java_util_zip_Adler32* checksum;
  jint capacity;
  rt_DataDir* dataDir;

  // The smallest stored record: time, an empty name, score and level.
  static constexpr jint smallestEntry = 8 + 2 + 4 + 4;

private:
  jint trailerOf(jbyteArray* data, jint length);
  void readEntries(jbyteArray* data);
  void showInList();
};
