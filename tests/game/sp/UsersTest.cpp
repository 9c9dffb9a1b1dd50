#include "game/sp/Users.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/sp/HighScore.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/System.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntHashtable.h"
#include "tests/game/sp/UserFilesFixture.h"

using namespace userfiles;

J_DEFINE_CLASS(test_MemoryRegistry, rt_FileParameters, nullptr)

// A store whose saved game is a version byte, the name and the score.
class test_Users : public sp_Users {
  J_CLASS(test_Users)

public:
  test_Users(rt_Parameters* registry, rt_DataDir* dir) : sp_Users(nullptr, 100, registry, dir) {}

  sp_User* readGame(java_io_DataInputStream* in) override {
    if (in->readUnsignedByte() != 7) return nullptr;
    java_lang_String* name = in->readUTF();
    jint score = in->readInt();
    return jnew<sp_HighScore>(name, score, 0);
  }
  void writeGame(java_io_DataOutputStream* out) override {
    out->writeByte(7);
    out->writeUTF(playing->name);
    out->writeInt(playing->score);
  }

  sp_HighScore* playing = nullptr;
};

J_DEFINE_CLASS(test_Users, sp_Users, nullptr)

namespace {

java_lang_String* text(const std::string& s) { return jStringFromAnsi(s.data(), jint(s.size())); }

// id -> "name score"
using State = std::map<int, std::string>;

struct Store {
  HookedDisk disk;  // unarmed: only the flushes are left out
  ScratchDir dir;
  test_MemoryRegistry* registry = jnew<test_MemoryRegistry>();

  test_Users* open() {
    auto* users = jnew<test_Users>(registry, dir.dataDir());
    users->loadAndSelect();
    return users;
  }
};

State stateOf(test_Users* users) {
  State state;
  for (jint i = 0; i < users->count(); i++) {
    auto* record = static_cast<sp_HighScore*>(users->at(i));
    state[record->id] = std::string(record->name->toAnsi()) + " " + std::to_string(record->score);
  }
  return state;
}

// Plays a game as the selected profile (a new one when none is selected)
// and saves it.
bool play(test_Users* users, const std::string& name, jint score) {
  auto* record = jnew<sp_HighScore>(text(name), score, 0);
  users->playing = record;
  users->replaceCurrent(record);
  return users->saveCurrentGame();
}

bool playNew(test_Users* users, const std::string& name, jint score) {
  users->selection = -1;
  return play(users, name, score);
}

void select(test_Users* users, jint id) {
  for (jint i = 0; i < users->count(); i++)
    if (users->at(i)->id == id) users->selection = i;
}

// Two profiles, each saved twice, so that every file has a backup copy.
void makeTwoProfiles(test_Users* users) {
  ASSERT_TRUE(playNew(users, "ann", 100));
  ASSERT_TRUE(playNew(users, "bob", 200));
  select(users, 1);
  ASSERT_TRUE(play(users, "ann", 150));
  select(users, 2);
  ASSERT_TRUE(play(users, "bob", 250));
}

const State twoProfiles = {{1, "ann 150"}, {2, "bob 250"}};

// The "Users" file read back without the store: (id, seed) pairs.
std::vector<std::pair<int32_t, int32_t>> readUsersIndependently(Store& store, Bytes* plainOut = nullptr) {
  int32_t seed = store.registry->value("Users", -1);
  Bytes plain = unscramble(readFile(store.dir.file("Users.dat")), seed);
  EXPECT_TRUE(crcTrailerHolds(plain));
  if (plainOut != nullptr) *plainOut = plain;
  std::vector<std::pair<int32_t, int32_t>> pairs;
  uint32_t n = bigEndian(plain, 0);
  EXPECT_GE(plain.size(), 8 + 8 * size_t(n));
  for (uint32_t i = 0; i < n && 8 + 8 * i + 4 <= plain.size(); i++)
    pairs.push_back({int32_t(bigEndian(plain, 4 + 8 * i)), int32_t(bigEndian(plain, 8 + 8 * i))});
  return pairs;
}

}  // namespace

TEST(Users, RoundTripAndByteLayout) {
  Store store;
  test_Users* users = store.open();
  makeTwoProfiles(users);
  ASSERT_TRUE(playNew(users, "cy\xE9", 300));  // ISO-8859-1 é: two bytes in the file

  test_Users* again = store.open();
  EXPECT_EQ(stateOf(again), (State{{1, "ann 150"}, {2, "bob 250"}, {3, "cy\xE9 300"}}));
  ASSERT_NE(again->current(), nullptr);
  EXPECT_EQ(again->current()->id, 3);
  EXPECT_EQ(store.registry->value("GameDataSel", 0), 3);

  // The files, read with zlib's CRC-32 and the generator of the format.
  auto pairs = readUsersIndependently(store);
  ASSERT_EQ(pairs.size(), 3u);
  const char* expectedNames[] = {"ann", "bob", "cy\xC3\xA9"};
  const int32_t expectedScores[] = {150, 250, 300};
  for (size_t i = 0; i < pairs.size(); i++) {
    EXPECT_EQ(pairs[i].first, int32_t(i + 1));
    Bytes game = unscramble(readFile(store.dir.file("Game" + std::to_string(i + 1) + ".dat")), pairs[i].second);
    ASSERT_TRUE(crcTrailerHolds(game)) << i;
    Bytes part;
    part.push_back(7);
    std::string name = expectedNames[i];
    part.push_back(0);
    part.push_back(uint8_t(name.size()));
    part.insert(part.end(), name.begin(), name.end());
    appendBigEndian(&part, uint32_t(expectedScores[i]));
    EXPECT_EQ(Bytes(game.begin(), game.end() - 4), part) << i;
    // The table keeps the plain bytes, trailer included.
    EXPECT_EQ(again->gameData->get(jint(i + 1)) != nullptr, true);
  }
  select(again, 2);
  auto* plain = again->currentGameData();
  Bytes expected = unscramble(readFile(store.dir.file("Game2.dat")), pairs[1].second);
  EXPECT_EQ(Bytes(reinterpret_cast<uint8_t*>(plain->data), reinterpret_cast<uint8_t*>(plain->data) + plain->length),
            expected);
}

TEST(Users, IdsSelectionAndEmptyList) {
  Store store;
  test_Users* users = store.open();
  EXPECT_EQ(users->count(), 0);
  ASSERT_TRUE(playNew(users, "ann", 10));
  EXPECT_EQ(users->current()->id, 1);  // the first profile
  ASSERT_TRUE(playNew(users, "bob", 20));
  ASSERT_TRUE(playNew(users, "cy", 30));
  EXPECT_TRUE(users->deleteCurrent());  // the highest id
  EXPECT_FALSE(exists(store.dir.file("Game3.dat")));
  ASSERT_TRUE(playNew(users, "dee", 40));
  EXPECT_EQ(users->current()->id, 3);  // reused

  // A selection naming a profile that is not there selects nothing.
  store.registry->setInt("GameDataSel"_j, 7);
  EXPECT_EQ(store.open()->selection, -1);
  store.registry->setInt("GameDataSel"_j, 2);
  EXPECT_EQ(store.open()->current()->id, 2);

  // Zero profiles: a count of 0 and the trailer.
  users = store.open();
  while (users->count() > 0) {
    users->selection = 0;
    ASSERT_TRUE(users->deleteCurrent());
  }
  Bytes plain;
  EXPECT_TRUE(readUsersIndependently(store, &plain).empty());
  EXPECT_EQ(plain.size(), 8u);
  EXPECT_EQ(bigEndian(plain, 0), 0u);
  EXPECT_EQ(store.open()->count(), 0);

  // Without the registry's seed nothing is loaded, whatever the files say.
  Store other;
  makeTwoProfiles(other.open());
  other.registry->set("Users"_j, nullptr);
  EXPECT_EQ(other.open()->count(), 0);
}

TEST(Users, ScramblingRestoresAndEveryWriteHasItsOwnSeed) {
  Store store;
  test_Users* users = store.open();
  jbyteArray* data = jNewArray<jbyte>(700);
  for (jint i = 0; i < data->length; i++) data->data[i] = jbyte(i * 7);
  jbyteArray* copy = jNewArray<jbyte>(700);
  java_lang_System::arraycopy(data, 0, copy, 0, 700);
  users->scramble(copy, 12345, 1);
  EXPECT_NE(memcmp(copy->data, data->data, 700), 0);
  Bytes independent = scrambleBytes(Bytes(reinterpret_cast<uint8_t*>(data->data), reinterpret_cast<uint8_t*>(data->data) + 700), 12345);
  EXPECT_EQ(memcmp(copy->data, independent.data(), 700), 0);
  users->scramble(copy, 12345, -1);
  EXPECT_EQ(memcmp(copy->data, data->data, 700), 0);

  ASSERT_TRUE(playNew(users, "ann", 1));
  jint first = users->current()->seed;
  jint usersFirst = store.registry->value("Users", -1);
  ASSERT_TRUE(play(users, "ann", 2));
  EXPECT_NE(users->current()->seed, first);
  EXPECT_NE(store.registry->value("Users", -1), usersFirst);
  EXPECT_EQ(store.registry->value("UsersBak", -1), store.registry->value("Users", -1));
  // The two copies of the list are the same.
  EXPECT_EQ(readFile(store.dir.file("Users.bak")), readFile(store.dir.file("Users.dat")));
}

TEST(Users, DamagedMainFileLoadsTheBackup) {
  struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
  } damages[] = {
      {"deleted", [](const std::string& p) { unlink(p.c_str()); }},
      {"garbage", [](const std::string& p) { writeFile(p, Bytes(40, 0xA5)); }},
      {"truncated", [](const std::string& p) {
         Bytes b = readFile(p);
         b.resize(b.size() / 2);
         writeFile(p, b);
       }},
      {"one bit", [](const std::string& p) {
         Bytes b = readFile(p);
         b[2] ^= 0x10;
         writeFile(p, b);
       }},
      {"empty", [](const std::string& p) { writeFile(p, Bytes()); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    {
      // The list of profiles: its backup is the list before the last save.
      Store store;
      makeTwoProfiles(store.open());
      Bytes before = readFile(store.dir.file("Users.dat"));
      damage.apply(store.dir.file("Users.dat"));
      Bytes damaged = exists(store.dir.file("Users.dat")) ? readFile(store.dir.file("Users.dat")) : Bytes();
      test_Users* users = store.open();
      EXPECT_EQ(stateOf(users), twoProfiles);
      if (std::string(damage.name) != "deleted") {
        EXPECT_EQ(readFile(store.dir.file("Users.dat.damaged")), damaged);
      }
      // Repaired: the next load and the next save work as before.
      EXPECT_EQ(stateOf(store.open()), twoProfiles);
      select(users, 1);
      ASSERT_TRUE(play(users, "ann", 175));
      EXPECT_EQ(stateOf(store.open()), (State{{1, "ann 175"}, {2, "bob 250"}}));
      (void)before;
    }
    {
      // A saved game: its backup is the game saved before.
      Store store;
      makeTwoProfiles(store.open());
      damage.apply(store.dir.file("Game1.dat"));
      EXPECT_EQ(stateOf(store.open()), (State{{1, "ann 100"}, {2, "bob 250"}}));
      EXPECT_EQ(stateOf(store.open()), (State{{1, "ann 100"}, {2, "bob 250"}}));
    }
  }
}

TEST(Users, BothCopiesDamagedStartFreshAndAreKeptAside) {
  Store store;
  makeTwoProfiles(store.open());
  Bytes garbage(64, 0x5C);
  writeFile(store.dir.file("Game2.dat"), garbage);
  writeFile(store.dir.file("Game2.bak"), garbage);
  test_Users* users = store.open();
  EXPECT_EQ(stateOf(users), (State{{1, "ann 150"}}));  // the profile without a game is dropped
  EXPECT_EQ(readFile(store.dir.file("Game2.dat.damaged")), garbage);
  EXPECT_EQ(readFile(store.dir.file("Game2.bak.damaged")), garbage);
  ASSERT_TRUE(playNew(users, "new", 5));  // takes id 2 again
  EXPECT_EQ(users->current()->id, 2);
  EXPECT_EQ(readFile(store.dir.file("Game2.dat.damaged")), garbage);

  writeFile(store.dir.file("Users.dat"), garbage);
  writeFile(store.dir.file("Users.bak"), Bytes(3, 1));
  users = store.open();
  EXPECT_EQ(users->count(), 0);
  EXPECT_EQ(readFile(store.dir.file("Users.dat.damaged")), garbage);
  EXPECT_EQ(readFile(store.dir.file("Users.bak.damaged")), Bytes(3, 1));
  // A fresh start writes new files and leaves the damaged ones alone; the
  // saved game of id 1 that the lost list named is moved aside, not
  // overwritten.
  Bytes oldGame1 = readFile(store.dir.file("Game1.dat"));
  ASSERT_TRUE(playNew(users, "fresh", 9));
  EXPECT_EQ(users->current()->id, 1);
  EXPECT_EQ(readFile(store.dir.file("Game1.dat.damaged")), oldGame1);
  EXPECT_EQ(readFile(store.dir.file("Users.dat.damaged")), garbage);
  EXPECT_EQ(stateOf(store.open()), (State{{1, "fresh 9"}}));
}

// Files as the plain format describes them, with no backup seeds after the
// pairs, written here without the store.
TEST(Users, ReadsFilesWrittenWithoutTheStore) {
  Store store;
  const int32_t usersSeed = 424242, gameSeed = 1234567;
  Bytes game{7, 0, 3, 'e', 'v', 'e'};
  appendBigEndian(&game, 5150);
  appendBigEndian(&game, uint32_t(crc32(0, game.data(), uInt(game.size()))) ^ uint32_t(sp_UserFormat::usersTrailerXor));
  writeFile(store.dir.file("Game4.dat"), scrambleBytes(game, gameSeed));
  Bytes users;
  appendBigEndian(&users, 1);
  appendBigEndian(&users, 4);
  appendBigEndian(&users, uint32_t(gameSeed));
  appendBigEndian(&users, uint32_t(crc32(0, users.data(), uInt(users.size()))) ^ uint32_t(sp_UserFormat::usersTrailerXor));
  writeFile(store.dir.file("Users.dat"), scrambleBytes(users, usersSeed));
  store.registry->setInt("Users"_j, usersSeed);
  store.registry->setInt("GameDataSel"_j, 4);
  test_Users* loaded = store.open();
  EXPECT_EQ(stateOf(loaded), (State{{4, "eve 5150"}}));
  ASSERT_NE(loaded->current(), nullptr);
  EXPECT_EQ(loaded->current()->seed, gameSeed);
  ASSERT_TRUE(playNew(loaded, "fay", 1));
  EXPECT_EQ(loaded->current()->id, 5);
  EXPECT_EQ(stateOf(store.open()), (State{{4, "eve 5150"}, {5, "fay 1"}}));
}

TEST(Users, CountsBeyondTheFileAreDamage) {
  Store store;
  makeTwoProfiles(store.open());
  int32_t seed = store.registry->value("Users", -1);
  Bytes plain;
  appendBigEndian(&plain, 0x10000000u);  // far more pairs than the file holds
  appendBigEndian(&plain, 1);
  appendBigEndian(&plain, 1);
  uint32_t crc = uint32_t(crc32(0, plain.data(), uInt(plain.size())));
  appendBigEndian(&plain, crc ^ uint32_t(sp_UserFormat::usersTrailerXor));
  ASSERT_TRUE(crcTrailerHolds(plain));
  writeFile(store.dir.file("Users.dat"), scrambleBytes(plain, seed));
  EXPECT_EQ(stateOf(store.open()), twoProfiles);  // from the backup
  EXPECT_TRUE(exists(store.dir.file("Users.dat.damaged")));
}

TEST(Users, ReadOnlyFolderCannotSave) {
  Store store;
  makeTwoProfiles(store.open());
  std::vector<std::string> before = store.dir.names();
  {
    HookedDisk& disk = store.disk;
    disk.arm(Fault::readOnly, 0);
    test_Users* users = store.open();
    EXPECT_EQ(stateOf(users), twoProfiles);
    select(users, 1);
    EXPECT_FALSE(play(users, "ann", 999));
    EXPECT_FALSE(playNew(users, "new", 1));
    EXPECT_FALSE(users->saveUsers());
    disk.disarm();
  }
  EXPECT_EQ(store.dir.names(), before);
  EXPECT_EQ(stateOf(store.open()), twoProfiles);
  if (geteuid() != 0) {  // the folder's permission binds only other users than root
    chmod(store.dir.path().c_str(), 0500);
    test_Users* users = store.open();
    select(users, 1);
    EXPECT_FALSE(play(users, "ann", 999));
    chmod(store.dir.path().c_str(), 0700);
    EXPECT_EQ(stateOf(store.open()), twoProfiles);
  }
}

// Every save stopped or failed at each of its disk and registry steps in
// turn: afterwards the store holds the state before the save or after it,
// never less.
TEST(Users, InterruptedSavesLoseNothing) {
  struct Operation {
    const char* name;
    bool (*run)(test_Users* users);
    State after;
  } operations[] = {
      {"update", [](test_Users* u) { select(u, 1); return play(u, "ann", 175); }, {{1, "ann 175"}, {2, "bob 250"}}},
      {"add", [](test_Users* u) { return playNew(u, "cy", 300); }, {{1, "ann 150"}, {2, "bob 250"}, {3, "cy 300"}}},
      {"delete", [](test_Users* u) { select(u, 2); return bool(u->deleteCurrent()); }, {{1, "ann 150"}}},
  };
  const Fault modes[] = {Fault::fail, Fault::crash, Fault::fullDisk};
  for (const Operation& op : operations) {
    for (Fault mode : modes) {
      int finishedAt = 0;
      for (int step = 1; step < 64 && finishedAt == 0; step++) {
        SCOPED_TRACE(std::string(op.name) + " mode " + std::to_string(int(mode)) + " step " + std::to_string(step));
        Store store;
        makeTwoProfiles(store.open());
        HookedDisk& disk = store.disk;
        test_Users* users = store.open();
        disk.arm(mode, step);
        bool reported = false;
        try {
          reported = op.run(users);
        } catch (Crash&) {
        }
        bool hit = disk.hit();
        disk.disarm();
        if (!hit) finishedAt = step;
        State loaded = stateOf(store.open());
        if (reported) {
          EXPECT_EQ(loaded, op.after);
        } else {
          EXPECT_TRUE(loaded == twoProfiles || loaded == op.after) << loaded.size();
        }
        // The store keeps working from whatever the fault left.
        test_Users* next = store.open();
        ASSERT_TRUE(playNew(next, "later", 1));
        State later = stateOf(store.open());
        for (const auto& [id, profile] : loaded) EXPECT_EQ(later[id], profile);
      }
      EXPECT_GT(finishedAt, 3) << op.name;
    }
  }
}
