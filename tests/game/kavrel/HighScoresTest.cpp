/*
 * Exercises the ranked score table from submission through its file on disk and back. Results are
 * built through a player object, submitted to a table in a scratch directory, and then checked
 * both in memory and by a separate parser of the file's bytes. A second table opened on the same
 * directory shows what survives a reload. Further cases start from hand-built or damaged files, or
 * stop a save partway, and look at what a newly opened table makes of the remains.
 */
#include "game/kavrel/HighScores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kavrel/HighScore.h"
#include "game/kavrel/PlayerInfo.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/util/AsynVector.h"
#include "tests/game/sp/UserFilesFixture.h"

using namespace userfiles;

namespace {

// A result of the player named name; no name when noName.
kavrel_HighScore* result(const std::u16string& name, jint score, jint level, jlong time, bool noName = false) {
  auto* info = jnew<kavrel_PlayerInfo>();
  // With noName the name field is left as the new player object has it, which is a different case
  // from an empty string, where a zero-length name is assigned.
  if (!noName) {
    jint n = jint(name.size());
    jcharArray* chars = jNewArray<jchar>(n);
    for (jint i = 0; i < n; i++) chars->data[i] = name[size_t(i)];
    info->name = jnew<java_lang_String>(chars, 0, n);
  }
  info->set(kavrel_PlayerInfo::score, 1);
  auto* record = jnew<kavrel_HighScore>(info);
  record->score = score;  // beyond the counter's cap where a case needs it
  record->level = level;
  record->time = time;
  return record;
}

std::string ascii(java_lang_String* s) { return s == nullptr ? "<null>" : std::string(s->toAnsi()); }

// "name score level" of every entry, in rank order.
std::vector<std::string> ranking(sp_HighScores* table) {
  std::vector<std::string> rows;
  for (jint i = 0; i < table->count(); i++) {
    sp_HighScore* e = table->entryAt(i);
    rows.push_back(ascii(e->name) + " " + std::to_string(e->score) + " " + std::to_string(e->level));
  }
  return rows;
}

// The table file read without the code under test.
struct ParsedEntry {
  int64_t time;
  Bytes name;
  int32_t score, level;
  uint8_t style, noTimeLimit, mode;
};

std::vector<ParsedEntry> parseTable(const Bytes& file) {
  EXPECT_TRUE(adlerTrailerHolds(file));
  EXPECT_EQ(file[0], 2);
  // After the version byte comes a two-byte big-endian count, so entries start at offset 3.
  size_t n = size_t(file[1]) << 8 | file[2], at = 3;
  std::vector<ParsedEntry> entries;
  // An entry takes at least 21 bytes: 8 for the time, 2 for the name length and 11 for the fixed
  // fields after the name. The last 4 bytes of the file are the trailer and must not be read as
  // entry data.
  for (size_t i = 0; i < n && at + 21 <= file.size() - 4; i++) {
    ParsedEntry e;
    e.time = int64_t(uint64_t(bigEndian(file, at)) << 32 | bigEndian(file, at + 4));
    size_t length = size_t(file[at + 8]) << 8 | file[at + 9];
    e.name.assign(file.begin() + long(at + 10), file.begin() + long(at + 10 + length));
    at += 10 + length;
    e.score = int32_t(bigEndian(file, at));
    e.level = int32_t(bigEndian(file, at + 4));
    e.style = file[at + 8];
    e.noTimeLimit = file[at + 9];
    e.mode = file[at + 10];
    at += 11;
    entries.push_back(e);
  }
  // The entries must end exactly where the trailer begins, so leftover bytes fail here.
  EXPECT_EQ(at, file.size() - 4);
  return entries;
}

Bytes withAdlerTrailer(Bytes body) {
  // Adler-32 starts from 1, and the sum is XORed with the format's constant before it is appended
  // big-endian. Files built this way pass the checksum, so a test can reach the checks behind it.
  uint32_t sum = uint32_t(adler32(1, body.data(), uInt(body.size())));
  appendBigEndian(&body, sum ^ uint32_t(sp_UserFormat::highScoresTrailerXor));
  return body;
}

}  // namespace

TEST(HighScores, RankingAndTheFile) {
  ScratchDir dir;
  auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
  EXPECT_EQ(table->count(), 0);
  const struct {
    jint score, level;
  } results[] = {{500, 3}, {900, 1}, {500, 4}, {100, 9}, {700, 2}, {500, 3}, {300, 1}, {200, 2}, {800, 5}, {600, 6}};
  jlong time = 1000;
  // Times rise by one per result, so the two equal {500, 3} results get 1000 and 1005 and can be
  // told apart after sorting.
  for (auto r : results) EXPECT_TRUE(table->submit(result(u"p", r.score, r.level, time++)));
  // Higher score ranks first, then higher level: 500 at level 4 precedes both 500s at level 3
  // although it was submitted after one of them.
  EXPECT_EQ(ranking(table), (std::vector<std::string>{"p 900 1", "p 800 5", "p 700 2", "p 600 6", "p 500 4",
                                                       "p 500 3", "p 500 3", "p 300 1", "p 200 2", "p 100 9"}));
  // Of the equal results the older stays in front.
  EXPECT_EQ(table->entryAt(5)->time, 1000);
  EXPECT_EQ(table->entryAt(6)->time, 1005);

  // An eleventh result equal to the last (later, so behind it) stays out;
  // one that beats it takes its place.
  EXPECT_FALSE(table->submit(result(u"late", 100, 9, 5000)));
  EXPECT_TRUE(table->submit(result(u"new", 100, 10, 5001)));
  EXPECT_EQ(table->count(), 10);
  EXPECT_EQ(ranking(table).back(), "new 100 10");
  EXPECT_EQ(table->lastAdded, table->entryAt(9));
  // Nothing or less is never entered; a result without a name is refused,
  // not reported as entered.
  EXPECT_FALSE(table->submit(result(u"zero", 0, 50, 6000)));
  EXPECT_FALSE(table->submit(result(u"minus", -5, 50, 6000)));
  EXPECT_FALSE(table->submit(result(u"", 5000, 1, 6000, true)));
  // An empty string is refused like a missing name, even though 5000 would have led the table.
  EXPECT_FALSE(table->submit(result(u"", 5000, 1, 6000)));
  // A refused result also clears the marker that the accepted "new" entry had set.
  EXPECT_EQ(table->lastAdded, nullptr);
  EXPECT_EQ(ranking(table).front(), "p 900 1");

  // The file, read with zlib's Adler-32.
  auto parsed = parseTable(readFile(dir.file("HighScores.dat")));
  ASSERT_EQ(parsed.size(), 10u);
  for (size_t i = 0; i < parsed.size(); i++) {
    EXPECT_EQ(parsed[i].score, table->entryAt(jint(i))->score);
    EXPECT_EQ(parsed[i].level, table->entryAt(jint(i))->level);
    EXPECT_EQ(parsed[i].time, table->entryAt(jint(i))->time);
  }
  auto* again = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
  EXPECT_EQ(ranking(again), ranking(table));
  // Entries read from disk do not count as added, so the marker starts out null.
  EXPECT_EQ(again->lastAdded, nullptr);
}

TEST(HighScores, RecordFieldsAndNamesInModifiedUtf8) {
  ScratchDir dir;
  auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
  // The explicit length 6 keeps the embedded NUL from ending the string; the last character takes
  // two UTF-16 units. The time has eight different bytes, so a swapped byte order would show.
  kavrel_HighScore* record = result(std::u16string(u"Zo\u00EB\0\U0001F600", 6), 1500, 7, 0x0102030405060708LL);
  record->style = 200;
  record->mode = 3;
  record->noTimeLimit = true;
  ASSERT_TRUE(table->submit(record));
  auto parsed = parseTable(readFile(dir.file("HighScores.dat")));
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].time, 0x0102030405060708LL);
  // Modified UTF-8 writes NUL as C0 80 and encodes each surrogate separately in three bytes, so
  // the six units become 1 + 1 + 2 + 2 + 3 + 3 = 12 bytes.
  EXPECT_EQ(parsed[0].name, (Bytes{'Z', 'o', 0xC3, 0xAB, 0xC0, 0x80, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
  EXPECT_EQ(parsed[0].style, 200);
  EXPECT_EQ(parsed[0].noTimeLimit, 1);
  EXPECT_EQ(parsed[0].mode, 3);

  auto* again = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
  ASSERT_EQ(again->count(), 1);
  auto* back = static_cast<kavrel_HighScore*>(again->entryAt(0));
  EXPECT_TRUE(back->name->equals(record->name));
  // Read as a signed byte, 200 would come back as -56.
  EXPECT_EQ(back->style, 200);  // unsigned
  EXPECT_EQ(back->mode, 3);
  EXPECT_TRUE(back->noTimeLimit);
  // The file has no field for lives, so a reloaded record carries -1.
  EXPECT_EQ(back->lives, -1);
}

TEST(HighScores, RecordsFromThePlayer) {
  auto* info = jnew<kavrel_PlayerInfo>();
  info->name = "Ada"_j;
  info->set(kavrel_PlayerInfo::score, 4321);
  info->set(kavrel_PlayerInfo::levels, 12);
  info->set(kavrel_PlayerInfo::lives, 3);
  info->style = 2;
  info->mode = 2;
  info->noTimeLimit = true;
  auto* record = jnew<kavrel_HighScore>(info);
  EXPECT_EQ(ascii(record->name), "Ada");
  EXPECT_EQ(record->score, 4321);
  EXPECT_EQ(record->level, 12);
  // A record made straight from a player leaves lives at -1 although the player has 3;
  // fillFromPlayer is what sets it.
  EXPECT_EQ(record->lives, -1);
  EXPECT_EQ(record->style, 2);
  EXPECT_EQ(record->mode, 2);
  EXPECT_TRUE(record->noTimeLimit);
  record->fillFromPlayer(info, true, 40);
  EXPECT_EQ(record->lives, 2);  // the save at a level start: one life less
  // The level comes from the argument, not from the player's own count of 12.
  EXPECT_EQ(record->level, 40);
  record->fillFromPlayer(info, false, 41);
  EXPECT_EQ(record->lives, 3);
  EXPECT_EQ(record->level, 41);
}

TEST(HighScores, DamagedFilesGiveAnEmptyTableAndAreKeptAside) {
  Bytes good;
  {
    ScratchDir dir;
    auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
    table->submit(result(u"a", 10, 1, 1));
    table->submit(result(u"b", 20, 1, 2));
    good = readFile(dir.file("HighScores.dat"));
  }
  Bytes badTrailer = good;
  badTrailer.back() ^= 1;
  // The count claims 65535 entries while only three bytes follow it; the checksum is valid, so the
  // table has to notice the shortage itself.
  Bytes hugeCount = withAdlerTrailer(Bytes{2, 0xFF, 0xFF, 0, 0, 0});
  Bytes otherVersion = good;
  otherVersion[0] = 3;
  // The old trailer is cut off and a new one computed, so the version byte is the one thing wrong
  // with this file.
  otherVersion = withAdlerTrailer(Bytes(otherVersion.begin(), otherVersion.end() - 4));
  // One entry is announced with a full time and a name length of 5, but the body ends before the
  // name.
  Bytes shortRecord = withAdlerTrailer(Bytes{2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 5});
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"bad trailer", badTrailer}, {"three bytes", Bytes{2, 0, 0}},     {"garbage", Bytes(50, 0x77)},
      {"huge count", hugeCount},   {"other version", otherVersion},     {"short record", shortRecord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    writeFile(dir.file("HighScores.dat"), c.bytes);
    auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
    EXPECT_EQ(table->count(), 0);
    EXPECT_EQ(readFile(dir.file("HighScores.dat.damaged")), c.bytes);
    EXPECT_TRUE(table->submit(result(u"c", 30, 1, 3)));
    // Saving a new table must leave the copy set aside untouched, so the original bytes are still
    // there after the player scores again.
    EXPECT_EQ(readFile(dir.file("HighScores.dat.damaged")), c.bytes);
    EXPECT_EQ(parseTable(readFile(dir.file("HighScores.dat"))).size(), 1u);
  }
}

TEST(HighScores, MoreStoredThanTheTableHoldsReadsTheFirst) {
  ScratchDir dir;
  // The header announces 12 entries, two more than the table keeps.
  Bytes body{2, 0, 12};
  for (int i = 0; i < 12; i++) {
    Bytes entry(8, 0);
    entry.insert(entry.end(), {0, 1, 'x'});
    appendBigEndian(&entry, uint32_t(1000 - i));
    appendBigEndian(&entry, 1);
    entry.insert(entry.end(), {0, 0, 1});
    body.insert(body.end(), entry.begin(), entry.end());
  }
  writeFile(dir.file("HighScores.dat"), withAdlerTrailer(body));
  auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
  ASSERT_EQ(table->count(), 10);
  // Scores run from 1000 down to 989, so the tenth entry kept is 1000 - 9 = 991.
  EXPECT_EQ(table->entryAt(9)->score, 991);
}

// The table's file is replaced whole: whenever a write stops, the file on
// disk is the previous table or the new one.
TEST(HighScores, InterruptedWritesKeepAWholeTable) {
  for (Fault mode : {Fault::fail, Fault::crash, Fault::fullDisk}) {
    int finishedAt = 0;
    // Each round moves the fault one step later in the save, until a save finishes without meeting
    // it. If 31 rounds are not enough, finishedAt stays 0 and the check after the loop fails.
    for (int step = 1; step < 32 && finishedAt == 0; step++) {
      SCOPED_TRACE(std::to_string(int(mode)) + " step " + std::to_string(step));
      ScratchDir dir;
      auto* table = jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir());
      table->submit(result(u"old", 10, 1, 1));
      // The hook is set up after "old" has been saved, so a complete earlier table is on disk
      // before the fault can strike.
      HookedDisk disk;
      disk.arm(mode, step);
      try {
        table->submit(result(u"new", 20, 1, 2));
      } catch (Crash&) {
      }
      if (!disk.hit()) finishedAt = step;
      // The fault is switched off before the table is reopened, so the reload reads what the
      // interrupted save really left behind.
      disk.disarm();
      auto rows = ranking(jnew<kavrel_HighScores>(nullptr, 100, dir.dataDir()));
      EXPECT_TRUE(rows == std::vector<std::string>{"old 10 1"} || rows == (std::vector<std::string>{"new 20 1", "old 10 1"}))
          << rows.size();
      // A file set aside as damaged would mean that a half-written table had reached the real
      // name.
      EXPECT_FALSE(exists(dir.file("HighScores.dat.damaged")));
    }
    // At least steps 1 and 2 must have hit the fault, or the loop would have proved little about
    // interruption.
    EXPECT_GT(finishedAt, 2);
  }
}
