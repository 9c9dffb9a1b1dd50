// The resource set of the built-in archive: a zip file read once, front to
// back through its local headers, into a table of entries. Stored entries
// are views into the archive's own bytes; deflated ones get arrays of their
// own. Nested ".zip" entries add their entries to the same table.
#pragma once
#include "lib/java/util/zip/CRC32.h"
#include "lib/java/util/zip/Inflater.h"
#include "platform/Resources.h"

// Told after every entry how far reading has come.
class rt_ZipResources_Listener {
public:
  virtual void progress(jint position, jint total) = 0;
};

class rt_ZipResources : public rt_Resources {
  J_CLASS(rt_ZipResources)

public:
  rt_ZipResources();

  rt_Resource* getResource(java_lang_String* name) override;

  // A new set over the scrambled archive bytes, which are unscrambled in
  // place.
  static rt_ZipResources* fromScrambledArchive(jbyteArray* bytes);
  static void unscramble(jbyteArray* bytes);

  void addArchive(jbyteArray* bytes, rt_ZipResources_Listener* listener);
  void addEntry(java_lang_String* name, rt_Resource* entry, rt_ZipResources_Listener* listener);

  // Archives inside archives are read up to this depth; a deeper one (or
  // an archive that inflates to itself) fails instead of recursing on.
  static constexpr jint kMaxNesting = 8;

  util_AsynHashtable* entries;
  // How many archives are being read, one inside the other.
  jint nesting;

private:
  void addAlias(rt_Resource* entry);
};

// One pass over the local headers of an archive.
class rt_ZipResources_ZippedByteArray : public util_Tools {
  J_CLASS(rt_ZipResources_ZippedByteArray)

public:
  explicit rt_ZipResources_ZippedByteArray(jbyteArray* data);

  // The next entry, or null at the end of the entries.
  rt_Resource* next();
  // Frees the inflater's native state, when one was made.
  void end();

  jbyteArray* data;
  jint position;
  java_lang_String* currentName;
  java_util_zip_Inflater* inflater;
  java_util_zip_CRC32* checksum;

private:
  jint u16(jint at);
  jint u32(jint at);
  jint bytesLeft(jint at) { return data->length - at; }
  [[noreturn]] void headerError(jint flags, jint nameLength);
  [[noreturn]] void entryError(const char* what);
  java_lang_String* readName(jint at, jint length);
  void checkSingleEntryDescriptor();
  jbyteArray* inflateEntry(jint start, jint compressedSize, jint uncompressedSize);
};
