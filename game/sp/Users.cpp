#include "game/sp/Users.h"

#include "game/sp/User.h"
#include "game/sp/UserFile.h"
#include "game/sp/UserFormat.h"
#include "gui/GadgetDialog.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/Math.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/zip/CRC32.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntHashtable.h"
#include "platform/DataDir.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(sp_Users, java_lang_Object, sp_Users::clinit)

java_lang_String* sp_Users::usersStem;
java_lang_String* sp_Users::gameStem;
java_lang_String* sp_Users::seedValue;
java_lang_String* sp_Users::backupSeedValue;
java_lang_String* sp_Users::selectionValue;

void sp_Users::clinit() {
  usersStem = "Users"_j;
  gameStem = "Game"_j;
  seedValue = "Users"_j;
  backupSeedValue = "UsersBak"_j;
  selectionValue = "GameDataSel"_j;
}

namespace {

constexpr jint kTrailer = 4;

jint intAt(jbyteArray* data, jint at) {
  return jint(uint32_t(uint8_t(data->data[at])) << 24 | uint32_t(uint8_t(data->data[at + 1])) << 16 |
              uint32_t(uint8_t(data->data[at + 2])) << 8 | uint32_t(uint8_t(data->data[at + 3])));
}

void putInt(jbyteArray* data, jint at, jint value) {
  for (jint i = 0; i < 4; i++) data->data[at + i] = jbyte(uint32_t(value) >> (24 - 8 * i));
}

// The number of profiles in a plain "Users" file, or -1 when the count
// does not fit the file. extended: the backup seeds follow the pairs.
jint profileCount(jbyteArray* plain, bool* extended) {
  if (plain->length < 4 + kTrailer) return -1;
  jlong n = intAt(plain, 0);
  jlong pairsEnd = 4 + 8 * n;
  if (n < 0 || pairsEnd + kTrailer > plain->length) return -1;
  *extended = pairsEnd + 4 * n + kTrailer == plain->length;
  return jint(n);
}

}  // namespace

// A file read back: its plain bytes, the seed that restored them and
// whether they came from the ".bak" copy.
struct sp_Users::Found {
  jbyteArray* plain = nullptr;
  jint seed = -1;
  bool fromBackup = false;
  sp_User* record = nullptr;
};

sp_Users::sp_Users(gui_GadgetDialog* dialog, jint listId, rt_Parameters* registry, rt_DataDir* dataDir)
    : keystream(jNewArray<jbyte>(sp_UserFormat::keystreamLength)),
      dialog(dialog),
      listId(listId),
      profiles(jnew<util_AsynVector>(10, 0)),
      gameData(jnew<util_IntHashtable>(101, 0.75f)),
      crc(jnew<java_util_zip_CRC32>()),
      registry(registry),
      dataDir(dataDir) {}

// ---- scrambling and trailers ------------------------------------------------

void sp_Users::scramble(jbyteArray* data, jint seed, jint sign) {
  uint32_t x = uint32_t(seed);
  for (jint i = 0; i < sp_UserFormat::keystreamLength; i++) {
    x = x * sp_UserFormat::keyMultiplier + sp_UserFormat::keyIncrement;
    keystream->data[i] = jbyte(x >> 23);
  }
  for (jint j = 0; j < data->length; j++)
    data->data[j] = jbyte(data->data[j] + sign * keystream->data[j % sp_UserFormat::keystreamLength]);
}

jbyteArray* sp_Users::copyOf(jbyteArray* data) {
  jbyteArray* copy = jNewArray<jbyte>(data->length);
  java_lang_System::arraycopy(data, 0, copy, 0, data->length);
  return copy;
}

jbyteArray* sp_Users::unscrambledCopy(jbyteArray* data, jint seed) {
  jbyteArray* copy = copyOf(data);
  scramble(copy, seed, -1);
  return copy;
}

jint sp_Users::trailerOf(jbyteArray* data, jint length) {
  crc->reset();
  crc->update(data, 0, length);
  return jint(crc->getValue()) ^ sp_UserFormat::usersTrailerXor;
}

jboolean sp_Users::trailerMatches(jbyteArray* data) {
  if (data == nullptr || data->length < kTrailer) return false;
  jint body = data->length - kTrailer;
  return trailerOf(data, body) == intAt(data, body);
}

jint sp_Users::freshSeed() { return jint(java_lang_Math::random() * 2147483648.0); }

java_lang_String* sp_Users::gameName(jint id) {
  return jnew<java_lang_StringBuffer>()->append(gameStem)->append(id)->toString();
}

// ---- registry -----------------------------------------------------------

jint sp_Users::registryInt(java_lang_String* name, jint defaultValue) {
  try {
    return registry->getInt(name, defaultValue);
  } catch (java_lang_Exception*) {
    return defaultValue;
  }
}

bool sp_Users::setRegistryInt(java_lang_String* name, jint value) {
  try {
    registry->setInt(name, value);
    return true;
  } catch (java_lang_Exception*) {
    return false;
  }
}

// ---- reading --------------------------------------------------------------

sp_Users::Found sp_Users::readBest(java_lang_String* stem, jint seed, jint otherSeed, Kind kind) {
  java_io_File* files[2] = {dataDir->dataFile(stem), dataDir->backupFile(stem)};
  bool present[2] = {false, false};
  jint seeds[2] = {seed, otherSeed};
  Found found;
  for (jint f = 0; f < 2 && found.plain == nullptr; f++) {
    present[f] = files[f]->exists();
    jbyteArray* raw = present[f] ? rt_DataDir::read(files[f]) : nullptr;
    for (jint s = 0; raw != nullptr && s < 2 && found.plain == nullptr; s++) {
      if (seeds[s] < 0 || (s == 1 && seeds[1] == seeds[0])) continue;
      jbyteArray* plain = unscrambledCopy(raw, seeds[s]);
      sp_User* record = nullptr;
      if (!accepts(kind, plain, &record)) continue;
      found.plain = plain;
      found.seed = seeds[s];
      found.fromBackup = f == 1;
      found.record = record;
    }
  }
  if (found.plain == nullptr) {
    for (jint f = 0; f < 2; f++)
      if (present[f]) sp_UserFile::keepAside(files[f]);
  } else if (found.fromBackup) {
    // The copy goes back under the name only once the damaged file is out
    // of the way; else both stay where they are.
    if (!present[0] || sp_UserFile::keepAside(files[0]) != nullptr) rt_DataDir::rename(files[1], files[0]);
  }
  return found;
}

jboolean sp_Users::accepts(Kind kind, jbyteArray* plain, sp_User** record) {
  if (!trailerMatches(plain)) return false;
  if (kind == usersFile) {
    bool extended;
    return profileCount(plain, &extended) >= 0;
  }
  *record = loadGame(plain);
  return *record != nullptr;
}

void sp_Users::loadAll() {
  jint seed = registryInt(seedValue, -1);
  if (seed < 0) return;
  jint backupSeed = registryInt(backupSeedValue, -1);
  Found users = readBest(usersStem, seed, backupSeed, usersFile);
  if (users.plain == nullptr) return;
  usersSeed = users.seed;
  // After a repair "Users" names the seed the file now has.
  if (users.seed != seed) setRegistryInt(seedValue, users.seed);
  loadProfiles(users.plain);
}

void sp_Users::loadProfiles(jbyteArray* plain) {
  bool extended = false;
  jint n = profileCount(plain, &extended);
  for (jint i = 0; i < n; i++) {
    jint id = intAt(plain, 4 + 8 * i);
    jint seed = intAt(plain, 8 + 8 * i);
    jint backupSeed = extended ? intAt(plain, 4 + 8 * n + 4 * i) : -1;
    loadProfile(id, seed, backupSeed);
  }
}

void sp_Users::loadProfile(jint id, jint seed, jint backupSeed) {
  // Ids are 1 and up and unique: a second record of an id is not loaded.
  if (id < 1 || gameData->get(id) != nullptr) return;
  Found game = readBest(gameName(id), seed, backupSeed, gameFile);
  if (game.plain == nullptr) return;
  sp_User* record = game.record;
  record->id = id;
  record->seed = game.seed;
  record->backupSeed = game.fromBackup ? game.seed : (game.seed == seed ? backupSeed : seed);
  profiles->insertSorted(record, sp_User::byId);
  gameData->put(id, game.plain);
}

sp_User* sp_Users::loadGame(jbyteArray* data) {
  if (!trailerMatches(data)) return nullptr;
  auto* in = jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length - kTrailer));
  try {
    return readGame(in);
  } catch (java_lang_Exception*) {
    return nullptr;  // a game part that ends early or holds nonsense
  }
}

sp_User* sp_Users::addLoaded(jbyteArray* data, jint id) {
  if (data == nullptr) return nullptr;
  sp_User* record = loadGame(data);
  if (record == nullptr) return nullptr;
  record->id = id;
  profiles->insertSorted(record, sp_User::byId);
  gameData->put(id, data);
  return record;
}

// ---- selection and the list --------------------------------------------

void sp_Users::loadAndSelect() {
  selection = -1;
  loadAll();
  jint id = registryInt(selectionValue, 0);
  if (id > 0)
    for (jint i = 0; i < count(); i++)
      if (at(i)->id == id) selection = i;
  if (listId >= 1) {
    sp_User::fillList(dialog, listId, profiles, selection);
    showSelection();
  }
}

void sp_Users::showSelection() {
  if (!hasList()) return;
  jint index = selection == -1 ? count() - 1 : selection;
  dialog->commandChildOrSelf(listId, gui_Gadget::CMD_LIST_SELECT, index, nullptr);
  dialog->commandChildOrSelf(listId, gui_Gadget::CMD_SHOW, index + 1, nullptr);
  followList();
}

void sp_Users::followList() {
  if (!hasList()) return;
  jint row = dialog->getSelectedIndex(listId);
  if (row == selection) return;
  selection = row;
  storeSelection();
}

void sp_Users::storeSelection() {
  sp_User* record = current();
  setRegistryInt(selectionValue, record == nullptr ? -1 : record->id);
}

void sp_Users::deselect() {
  selection = -1;
  storeSelection();
}

jint sp_Users::count() { return profiles->elementCount; }

sp_User* sp_Users::at(jint index) { return static_cast<sp_User*>(profiles->elementAt(index)); }

sp_User* sp_Users::current() { return selection >= 0 && selection < count() ? at(selection) : nullptr; }

jbyteArray* sp_Users::currentGameData() {
  sp_User* record = current();
  return record == nullptr ? nullptr : static_cast<jbyteArray*>(gameData->get(record->id));
}

// ---- changes --------------------------------------------------------------

void sp_Users::add(sp_User* record) {
  selection = count();
  record->id = count() == 0 ? 1 : at(count() - 1)->id + 1;
  profiles->addElement(record);
  if (hasList()) {
    dialog->commandChildOrSelf(listId, gui_Gadget::CMD_LIST_ADD, 0, record);
    showSelection();
  }
  storeSelection();
}

void sp_Users::replaceCurrent(sp_User* record) {
  sp_User* old = current();
  if (old == nullptr) {
    add(record);
    return;
  }
  // The record takes over the files of the one it replaces.
  record->id = old->id;
  record->seed = old->seed;
  record->backupSeed = old->backupSeed;
  profiles->setElementAt(record, selection);
  if (hasList()) dialog->commandChildOrSelf(listId, gui_Gadget::CMD_SET_VALUE, selection, record);
}

jboolean sp_Users::saveCurrentGame() {
  if (current() == nullptr) return false;
  return storeGameData(buildGameData());
}

jbyteArray* sp_Users::buildGameData() {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(32);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  writeGame(out);
  out->writeInt(0);
  jbyteArray* data = bytes->toByteArray();
  jint body = data->length - kTrailer;
  putInt(data, body, trailerOf(data, body));
  return data;
}

// "Users" learns the saved game's new seed before the file has it, and
// keeps naming the seed of the file it replaces (which becomes the backup),
// so that whenever the writing stops each copy of the game has a seed that
// "Users" names. A file under the name that is not ours (left by a profile
// or a store this one could not read) is moved aside first, so that it is
// neither mistaken for our backup nor later overwritten.
jboolean sp_Users::storeGameData(jbyteArray* data) {
  sp_User* record = current();
  if (record == nullptr || data == nullptr) return false;
  gameData->put(record->id, data);
  java_io_File* file = dataDir->dataFile(gameName(record->id));
  if (record->seed < 0 && file->exists() && sp_UserFile::keepAside(file) == nullptr) return false;
  jint oldSeed = record->seed, oldBackupSeed = record->backupSeed;
  jint newSeed = freshSeed();
  record->seed = newSeed;
  if (oldSeed >= 0) record->backupSeed = oldSeed;
  jbyteArray* scrambled = copyOf(data);
  scramble(scrambled, newSeed, 1);
  if (!saveUsers() || !sp_UserFile::replace(file, dataDir->backupFile(gameName(record->id)), scrambled, nullptr)) {
    record->seed = oldSeed;
    record->backupSeed = oldBackupSeed;
    return false;
  }
  return true;
}

jbyteArray* sp_Users::buildUsers() {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(8 * count() + 8);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  out->writeInt(count());
  for (jint i = 0; i < count(); i++) {
    out->writeInt(at(i)->id);
    out->writeInt(at(i)->seed);
  }
  for (jint i = 0; i < count(); i++) out->writeInt(at(i)->backupSeed);
  out->writeInt(0);
  jbyteArray* data = bytes->toByteArray();
  jint body = data->length - kTrailer;
  putInt(data, body, trailerOf(data, body));
  return data;
}

// "Users" is kept as two copies of the same list, ".bak" written first,
// both scrambled with the new seed. A save changes the registry and the
// files in an order that keeps, at every moment, one intact copy whose seed
// is one of the two registry values: "UsersBak" learns the new seed before
// any file has it, "Users" only after both copies have it. The copies
// always name the newest saved games, so losing one loses no game.
jboolean sp_Users::saveUsers() {
  java_io_File* file = dataDir->dataFile(usersStem);
  java_io_File* backup = dataDir->backupFile(usersStem);
  if (usersSeed < 0) {
    // Copies this store could not read are moved aside, not overwritten.
    if (file->exists() && sp_UserFile::keepAside(file) == nullptr) return false;
    if (backup->exists() && sp_UserFile::keepAside(backup) == nullptr) return false;
  } else if (registryInt(seedValue, -1) != usersSeed && !setRegistryInt(seedValue, usersSeed)) {
    return false;
  }
  jint newSeed = freshSeed();
  jbyteArray* scrambled = buildUsers();
  scramble(scrambled, newSeed, 1);
  if (!setRegistryInt(backupSeedValue, newSeed)) return false;
  if (!sp_UserFile::replace(backup, scrambled)) return false;
  if (!sp_UserFile::replace(file, scrambled)) return false;
  usersSeed = newSeed;
  return setRegistryInt(seedValue, newSeed);
}

jboolean sp_Users::deleteCurrent() {
  sp_User* record = current();
  if (record == nullptr) return false;
  profiles->removeElementAt(selection);
  gameData->remove(record->id);
  if (hasList()) dialog->commandChildOrSelf(listId, gui_Gadget::CMD_LIST_REMOVE, selection, nullptr);
  selection = -1;
  // Until "Users" no longer lists the profile its saved game must stay.
  if (!saveUsers()) return false;
  dataDir->dataFile(gameName(record->id))->delete_();
  return true;
}
