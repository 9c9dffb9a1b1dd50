/*
 * Keeps the ranked results in memory and mirrors them to a checksummed file and a list gadget.
 * Loading checks the trailer, then the version, and only then reads the records, which replace the
 * table once all of them are read. submit decides whether a result qualifies; add inserts it,
 * refreshes the list and saves. lastAdded links these steps: it marks the row that the list
 * selects.
 */
#include "game/sp/HighScores.h"

#include "game/sp/HighScore.h"
#include "game/sp/UserFile.h"
#include "game/sp/UserFormat.h"
#include "gui/GadgetDialog.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/util/zip/Adler32.h"
#include "lib/util/AsynVector.h"
#include "platform/DataDir.h"

J_DEFINE_CLASS(sp_HighScores, java_lang_Object, nullptr)

namespace {

// The version byte and the two-byte record count.
constexpr jint kHeader = 1 + 2;
constexpr jint kTrailer = 4;

// Each byte passes through uint8_t first, or a negative one would spread its sign over the higher
// bits. The bytes 0, 0, 1, 2 give 258.
jint bigEndianAt(jbyteArray* data, jint at) {
  return jint(uint32_t(uint8_t(data->data[at])) << 24 | uint32_t(uint8_t(data->data[at + 1])) << 16 |
              uint32_t(uint8_t(data->data[at + 2])) << 8 | uint32_t(uint8_t(data->data[at + 3])));
}

void putBigEndian(jbyteArray* data, jint at, jint value) {
  for (jint i = 0; i < 4; i++) data->data[at + i] = jbyte(uint32_t(value) >> (24 - 8 * i));
}

// Thrown inside the reader when the count cannot fit the file.
class CountTooLarge {};

}  // namespace

sp_HighScores::sp_HighScores(java_lang_String* stem, gui_GadgetDialog* dialog, jint listId, jint capacity,
                             rt_DataDir* dataDir)
    : stem(stem),
      dialog(dialog),
      listId(listId),
      entries(jnew<util_AsynVector>(capacity, 0)),
      checksum(jnew<java_util_zip_Adler32>()),
      capacity(capacity),
      dataDir(dataDir) {}

jint sp_HighScores::count() { return entries->elementCount; }

sp_HighScore* sp_HighScores::entryAt(jint index) { return static_cast<sp_HighScore*>(entries->elementAt(index)); }

void sp_HighScores::loadFile() {
  java_io_File* file = dataDir->dataFile(stem);
  LoadResult result = load(rt_DataDir::read(file));
  // A missing file gives nothing and needs no keeping; the other two results would be overwritten
  // by the next save.
  if (result == damaged || result == otherVersion) sp_UserFile::keepAside(file);
}

jint sp_HighScores::trailerOf(jbyteArray* data, jint length) {
  // Loading and saving share one checksum object, so what the previous use left must be cleared
  // first.
  checksum->reset();
  checksum->update(data, 0, length);
  return jint(checksum->getValue()) ^ sp_UserFormat::highScoresTrailerXor;
}

sp_HighScores::LoadResult sp_HighScores::load(jbyteArray* data) {
  // Without data the table, its list and lastAdded stay as they are.
  if (data == nullptr) return nothing;
  lastAdded = nullptr;
  LoadResult result = damaged;
  jint body = data->length - kTrailer;
  // The length test must come first: it keeps the trailer from being read out of a file shorter
  // than 7 bytes.
  if (body >= kHeader && trailerOf(data, body) == bigEndianAt(data, body)) {
    if ((data->data[0] & 0xFF) != getVersion()) {
      showInList();
      return otherVersion;
    }
    try {
      readEntries(data);
      result = loaded;
    } catch (java_lang_Exception*) {
    } catch (CountTooLarge&) {
    }
  }
  // Reached with a bad trailer as well as with records that failed to read; another version
  // returned earlier and kept the entries.
  if (result == damaged) entries->removeAllElements();
  showInList();
  return result;
}

// The records in file order; the file's order is the rank order it was
// written in.
void sp_HighScores::readEntries(jbyteArray* data) {
  jint body = data->length - kTrailer;
  auto* in = jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, body));
  in->readUnsignedByte();
  jint stored = in->readUnsignedShort();
  // Bounds the count before any record is read. A 25-byte file has a body of 21, so it can hold
  // (21 - 3) / 18 = 1 record.
  if (stored > (body - kHeader) / smallestEntry) throw CountTooLarge();
  auto* read = jnew<util_AsynVector>(capacity, 0);
  // Records past the capacity are left unread; being in rank order, they are the lowest ones.
  for (jint i = 0; i < stored && i < capacity; i++) read->addElement(readEntry(in));
  // The old entries go only now, after every readEntry has succeeded.
  entries->removeAllElements();
  for (jint i = 0; i < read->elementCount; i++) entries->addElement(read->elementAt(i));
}

void sp_HighScores::showInList() {
  // An index of -1 leaves no row marked as the new one.
  jint selected = lastAdded == nullptr ? -1 : entries->indexOf(lastAdded);
  sp_User::fillList(dialog, listId, entries, selected);
}

jboolean sp_HighScores::submit(sp_HighScore* record) {
  // The previous result loses its selection even when the new one is refused below.
  if (lastAdded != nullptr) {
    if (dialog != nullptr && listId >= 1)
      dialog->commandChildOrSelf(listId, gui_Gadget::CMD_LIST_SELECT, -1, nullptr);
    lastAdded = nullptr;
  }
  if (record == nullptr || record->score <= 0) return false;
  // A full table takes only a record that ranks ahead of its last one; with equal score and level,
  // a later time loses.
  if (isFull() && !record->compare(entryAt(count() - 1), sp_HighScore::byRank)) return false;
  // A result without a name cannot be shown or kept, so it is refused
  // rather than reported as entered.
  if (record->name == nullptr || record->name->count == 0) return false;
  add(record);
  return true;
}

void sp_HighScores::add(sp_HighScore* record) {
  // Drops the lowest record without comparing, so callers must have checked the rank as submit
  // does.
  if (isFull()) entries->removeLast();
  lastAdded = record;
  entries->insertSorted(record, sp_HighScore::byRank);
  showInList();
  save();
}

jbyteArray* sp_HighScores::serialize() {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  out->writeByte(getVersion());
  out->writeChar(count());
  for (jint i = 0; i < count(); i++) entryAt(i)->write(out);
  // Reserves the trailer's four bytes; the checksum of everything before them is put there once
  // the array exists.
  out->writeInt(0);
  jbyteArray* data = bytes->toByteArray();
  jint body = data->length - kTrailer;
  putBigEndian(data, body, trailerOf(data, body));
  return data;
}

jboolean sp_HighScores::save() {
  // The whole image is built before the file is touched, so a failure here leaves the stored table
  // alone.
  jbyteArray* data = nullptr;
  try {
    data = serialize();
  } catch (java_lang_Exception*) {
    return false;  // a name too long for the file
  }
  return sp_UserFile::replace(dataDir->dataFile(stem), data);
}
