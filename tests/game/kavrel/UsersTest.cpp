#include "game/kavrel/Users.h"

#include <gtest/gtest.h>

#include "game/kavrel/HighScore.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/UsersShell.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/game/sp/UserFilesFixture.h"

using namespace userfiles;

// Stands in for the game shell: its game part is a version byte, the
// player info and the cave position.
class test_UsersShell : public java_lang_Object, public kavrel_UsersShell {
  J_CLASS(test_UsersShell)
  J_IMPLEMENTS()

public:
  J_CAST_TO_INTERFACE(java_lang_Object, kavrel_UsersShell)

  jboolean readSave(java_io_DataInputStream* in, jint parts) override {
    EXPECT_EQ(parts, 0);
    // Refusing before anything else is read leaves info and position untouched.
    if (in->readUnsignedByte() != 7) return false;
    // The reads must keep the order of writeSave(): version byte, player info, position.
    info->read(in, false);
    position = in->readInt();
    return true;
  }
  void writeSave(java_io_DataOutputStream* out) override {
    out->writeByte(7);
    info->save(out, false);
    out->writeInt(position);
  }
  kavrel_PlayerInfo* playerInfo() override { return info; }
  jint mapPosition() override { return position; }

  // Each shell owns its own info, so values found in a second shell can only have come from the
  // file.
  kavrel_PlayerInfo* info = jnew<kavrel_PlayerInfo>();
  jint position = 0;
};

J_DEFINE_CLASS_IMPLEMENTING(test_UsersShell, java_lang_Object, kavrel_UsersShell, nullptr)

TEST(KavrelUsers, SavedGamesBecomeProfileRecords) {
  ScratchDir dir;
  auto* registry = jnew<test_MemoryRegistry>();
  auto* shell = jnew<test_UsersShell>();
  auto* users = jnew<kavrel_Users>(nullptr, 100, registry, dir.dataDir(), shell);
  users->loadAndSelect();
  shell->info->name = "Ada"_j;
  shell->info->set(kavrel_PlayerInfo::score, 777);
  shell->info->set(kavrel_PlayerInfo::levels, 5);
  shell->info->set(kavrel_PlayerInfo::lives, 4);
  shell->info->style = 1;
  shell->info->mode = 2;
  shell->position = 23;
  auto* record = jnew<kavrel_HighScore>(shell->info);
  // The position goes in separately because the record's level is taken from it: 23 here, while
  // the player's completed levels stay at 5.
  record->fillFromPlayer(shell->info, true, shell->position);
  users->replaceCurrent(record);
  ASSERT_TRUE(users->saveCurrentGame());

  auto* otherShell = jnew<test_UsersShell>();
  auto* again = jnew<kavrel_Users>(nullptr, 100, registry, dir.dataDir(), otherShell);
  again->loadAndSelect();
  ASSERT_EQ(again->count(), 1);
  auto* loaded = static_cast<kavrel_HighScore*>(again->current());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->name->equals("Ada"_j));
  EXPECT_EQ(loaded->score, 777);
  EXPECT_EQ(loaded->level, 23);  // the cave's position, not the levels completed
  EXPECT_EQ(loaded->lives, 4);
  EXPECT_EQ(loaded->style, 1);
  EXPECT_EQ(loaded->mode, 2);
  EXPECT_EQ(loaded->id, 1);
  // The read left the profile's values in the shell.
  EXPECT_EQ(otherShell->info->get(kavrel_PlayerInfo::levels), 5);

  // A game part the shell cannot read drops the profile (and keeps its
  // files aside).
  auto* refusing = jnew<test_UsersShell>();
  Bytes game = readFile(dir.file("Game1.dat"));
  // The seed in the loaded record keys the file's scrambling, so it is needed both to open the
  // file and to close it again.
  jint seed = loaded->seed;
  Bytes plain = unscramble(game, seed);
  plain[0] = 8;  // another version of the game part
  // The last four bytes are the trailer and are left out of the sum. It is computed anew so that
  // the checksum holds and the refusal comes from the shell's version test.
  uint32_t crc = uint32_t(crc32(0, plain.data(), uInt(plain.size() - 4)));
  plain.resize(plain.size() - 4);
  appendBigEndian(&plain, crc ^ uint32_t(sp_UserFormat::usersTrailerXor));
  writeFile(dir.file("Game1.dat"), scrambleBytes(plain, seed));
  // A backup would still carry version 7 and could be loaded instead, so only the altered file may
  // remain.
  unlink(dir.file("Game1.bak").c_str());
  auto* none = jnew<kavrel_Users>(nullptr, 100, registry, dir.dataDir(), refusing);
  none->loadAndSelect();
  EXPECT_EQ(none->count(), 0);
  EXPECT_TRUE(exists(dir.file("Game1.dat.damaged")));
}
