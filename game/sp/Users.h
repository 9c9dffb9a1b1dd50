// The profile store: the profiles (records sorted by id), each profile's
// saved game, the selected profile, and their files in the per-user data
// directory: "Users" (the ids and the scramble seeds of the saved games)
// and "Game" + id, each with a CRC-32 trailer and scrambled with a
// keystream from a fresh seed. "Game" + id is kept as ".dat" with a ".bak"
// copy of the previous version; "Users" as ".dat" with a ".bak" copy of the
// same list (see saveUsers). The registry value "Users" holds the seed of
// "Users.dat", "UsersBak" the seed of "Users.bak", "GameDataSel" the
// selected id.
//
// "Users" carries, between the (id, seed) pairs and the trailer, one more
// seed per profile: that of its saved game's ".bak" copy. Readers that stop
// after the pairs read such a file as before, and a file without them is
// read too.
//
// Every file is replaced whole and safely (sp_UserFile). Reading tries the
// ".dat" file and then the ".bak" copy, each with every seed that may have
// scrambled it; a damaged file is moved aside, never overwritten.
#pragma once
#include "runtime/J.h"

class gui_GadgetDialog;
class java_io_DataInputStream;
class java_io_DataOutputStream;
class java_io_File;
class java_util_zip_CRC32;
class rt_DataDir;
class rt_Parameters;
class sp_User;
class util_AsynVector;
class util_IntHashtable;

class sp_Users : public java_lang_Object {
  J_CLASS(sp_Users)

public:
  static java_lang_String* usersStem;
  static java_lang_String* gameStem;
  static java_lang_String* seedValue;
  static java_lang_String* backupSeedValue;
  static java_lang_String* selectionValue;
  static void clinit();

  // registry: the program's registry values; dataDir: where the files are.
  sp_Users(gui_GadgetDialog* dialog, jint listId, rt_Parameters* registry, rt_DataDir* dataDir);

  // The game part of a saved game: null when it cannot be read.
  virtual sp_User* readGame(java_io_DataInputStream* in) = 0;
  // Null when the trailer does not match or the game part is unreadable.
  virtual sp_User* loadGame(jbyteArray* data);
  virtual void writeGame(java_io_DataOutputStream* out) = 0;

  void loadAll();
  void loadAndSelect();
  void showSelection();
  void followList();
  void storeSelection();
  // No profile chosen (and none stored): the next save adds one.
  void deselect();

  sp_User* current();
  jbyteArray* currentGameData();
  jint count();
  sp_User* at(jint index);

  void add(sp_User* record);
  void replaceCurrent(sp_User* record);
  // False when the game could not be saved (nothing saved before is lost).
  jboolean saveCurrentGame();
  jbyteArray* buildGameData();
  jboolean storeGameData(jbyteArray* data);
  jboolean saveUsers();
  // False when the store could not record the deletion; the profile's file
  // then stays.
  jboolean deleteCurrent();
  sp_User* addLoaded(jbyteArray* data, jint id);

  // The keystream of seed applied to data: sign 1 scrambles, -1 restores.
  void scramble(jbyteArray* data, jint seed, jint sign);
  // The trailer that the plain bytes before `length` must end with.
  jint trailerOf(jbyteArray* data, jint length);
  jboolean trailerMatches(jbyteArray* data);

  jbyteArray* keystream;
  gui_GadgetDialog* dialog;
  jint listId;
  util_AsynVector* profiles;
  util_IntHashtable* gameData;
  jint selection = -1;
  java_util_zip_CRC32* crc;
  rt_Parameters* registry;
  rt_DataDir* dataDir;

  // The seed of the "Users.dat" file on disk; -1 when none is ours.
  jint usersSeed = -1;

private:
  enum Kind { usersFile, gameFile };
  struct Found;
  Found readBest(java_lang_String* stem, jint seed, jint otherSeed, Kind kind);
  jboolean accepts(Kind kind, jbyteArray* plain, sp_User** record);
  static jbyteArray* copyOf(jbyteArray* data);
  bool hasList() { return dialog != nullptr && listId >= 1; }
  static jint freshSeed();
  java_lang_String* gameName(jint id);
  jbyteArray* unscrambledCopy(jbyteArray* data, jint seed);
  jbyteArray* buildUsers();
  jbyteArray* readUsersFile();
  void loadProfiles(jbyteArray* users);
  void loadProfile(jint id, jint seed, jint backupSeed);
  jint registryInt(java_lang_String* name, jint defaultValue);
  bool setRegistryInt(java_lang_String* name, jint value);
};
