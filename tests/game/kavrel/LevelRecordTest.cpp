/*
 * Saves the running state of a small level, starts another level from the bytes and compares the
 * two. Records come either from the level's own save() or from OldRecord, which writes the older
 * form and lets a test put in wrong sizes and cells. They are read back in two ways: load() called
 * directly throws on a bad record, while a record handed over as pendingState is read by start(),
 * which falls back to a fresh level. Cells are compared as a flat list of the 4 x 5 cave, row by
 * row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/game/kavrel/CaveFixture.h"
#include "tests/runtime/TestText.h"

using namespace cavetest;
using C = kavrel_Cell;

namespace {

// The player S stands at row 2, column 2, which is index 6 in the list that playable() returns.
const std::string levelFile = "map=\"#####\"\\\n \"#S.*#\"\\\n \"#o.e#\"\\\n \"#####\"\n";

kavrel_Level* fresh() { return startedLevel(levelFile); }

jbyteArray* saved(kavrel_Level* level) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
  level->save(jnew<java_io_DataOutputStream>(bytes));
  return bytes->toByteArray();
}

java_io_DataInputStream* reader(jbyteArray* bytes) {
  return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(bytes, 0, bytes->length));
}

// A level that starts from the saved bytes.
kavrel_Level* resumed(jbyteArray* bytes) {
  kavrel_Level* level = levelOn(archive({{"t.lev", levelFile}}));
  level->loadLevel("t.lev"_j);
  // The record is set after the level file is loaded and before start(), which uses it up and
  // leaves the pointer null.
  level->pendingState = reader(bytes);
  level->start();
  return level;
}

// The older form of the record, written field by field.
struct OldRecord {
  // Must hold as many words as the size says, row by row, or the fields after them would be read
  // from the wrong place.
  std::vector<jint> cells;
  jint exitState = 0;
  jint size = kavrel_Level::makeSize(4, 5);

  jbyteArray* bytes() {
    auto* buffer = jnew<java_io_ByteArrayOutputStream>(64);
    auto* out = jnew<java_io_DataOutputStream>(buffer);
    out->writeInt(size);
    for (jint word : cells) out->writeInt(word);
    out->writeInt(1 << 20);  // animated mask
    out->writeInt(0);        // no amoeba
    out->writeBoolean(false);
    // Three different values, so that a mix-up of the counters shows; the last one, 2, comes back
    // as eenemyAmbientCount.
    for (int i = 0; i < 3; i++) out->writeInt(i);
    out->writeInt(0);  // freeze
    out->writeInt(exitState);
    out->writeInt(0);  // done
    out->writeByte(0);
    return buffer->toByteArray();
  }
};

// Index i stands for row i / 5 + 1 and column i % 5 + 1. The border cells are left out.
std::vector<jint> playable(kavrel_Level* level) {
  std::vector<jint> words;
  for (jint row = 1; row <= 4; row++)
    for (jint column = 1; column <= 5; column++)
      words.push_back(level->cells->data[kavrel_Level::cellIndex(row, column)]);
  return words;
}

}  // namespace

TEST(LevelRecord, RoundTripKeepsTheRunningState) {
  kavrel_Level* level = fresh();
  // The stone falls from row 2 to row 3, and the cell below holds the link that points back up.
  // Both halves are needed, as a move without its link is not a state the cave gets into.
  level->cells->data[kavrel_Level::cellIndex(2, 3)] = C::stone | 0x20 | 3 << 8 | 2 << 12;  // falling
  level->cells->data[kavrel_Level::cellIndex(3, 3)] = C::link | 0x20 | 2 << 8;
  level->restartCountdown = 40;  // a life was just lost
  level->startDelay = 5;
  level->exitState = -6;
  level->exitGraphics = kavrel_Cell::exitSlot;
  // Fits the exit state: (-6 + 14) * 256 / 14 is 146.
  level->exitAlpha = 146;
  level->freezeTimer = 90;
  level->diamondAmbientCount = 4;
  level->startState = 0;
  level->amoebaCount = 3;
  level->amoebaPressure = 77;
  level->amoebaEnclosed = true;
  std::vector<jint> before = playable(level);

  kavrel_Level* back = resumed(saved(level));
  std::vector<jint> after = playable(back);
  // Loading adds the redraw bit to each cell, so the resumed cave is painted in full; the rest of
  // the word comes back unchanged.
  for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(after[i], before[i] | C::redrawBit) << i;
  EXPECT_EQ(back->restartCountdown, 40);  // the countdown goes on: the level restarts
  EXPECT_EQ(back->startDelay, 5);
  EXPECT_EQ(back->exitState, -6);
  EXPECT_EQ(back->exitGraphics, kavrel_Cell::exitSlot);
  EXPECT_EQ(back->exitAlpha, 146);
  EXPECT_EQ(back->freezeTimer, 90);
  EXPECT_EQ(back->diamondAmbientCount, 4);
  EXPECT_EQ(back->startState, 0);
  EXPECT_EQ(back->amoebaCount, 3);
  EXPECT_EQ(back->amoebaPressure, 77);
  EXPECT_TRUE(back->amoebaEnclosed);
  EXPECT_EQ(back->pendingState, nullptr);
  EXPECT_EQ(level->textY, -50);
}

TEST(LevelRecord, TheOlderRecordStillLoads) {
  kavrel_Level* level = fresh();
  OldRecord old;
  // The words come from a level that has really started, so they pass the checks on saved cells.
  old.cells = playable(level);
  old.exitState = -5;
  kavrel_Level* back = resumed(old.bytes());
  EXPECT_EQ(playable(back)[6], old.cells[6] | C::redrawBit);
  EXPECT_EQ(back->exitState, -5);
  // The older form has no countdown, start delay or exit picture. The first two take the values of
  // a fresh start, and the picture and its alpha follow from the exit state: -5 gives 9 * 256 /
  // 14, which is 164.
  EXPECT_EQ(back->restartCountdown, 0);
  EXPECT_EQ(back->startDelay, 18);
  EXPECT_EQ(back->exitGraphics, kavrel_Cell::exitSlot);  // an opening exit shows the exit fading in
  EXPECT_EQ(back->exitAlpha, (-5 + 14) * 256 / 14);
  EXPECT_EQ(back->eenemyAmbientCount, 2);
  old.exitState = 0;
  EXPECT_EQ(resumed(old.bytes())->exitGraphics, C::cwall);
}

TEST(LevelRecord, AnotherSizeFailsBeforeAnyCellChanges) {
  kavrel_Level* level = fresh();
  OldRecord other;
  other.size = kavrel_Level::makeSize(4, 4);
  // Sixteen stones fill the 4 x 4 size, so the record is complete and only its size is at odds
  // with the level.
  other.cells.assign(16, C::stone);
  std::vector<jint> before = playable(level);
  try {
    level->load(reader(other.bytes()));
    FAIL();
  } catch (java_io_IOException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "msm");
  }
  EXPECT_EQ(playable(level), before);
}

TEST(LevelRecord, SavedCellWordsAreChecked) {
  struct Case {
    jint index;  // in the playable list (row 1..4, column 1..5)
    jint word;
    const char* fault;
  } cases[] = {
      {6, 26, "no such element"},
      {6, 31 | 0x40, "no such element"},
      {6, C::link, "a link at rest"},
      {6, C::stone | 0x20 | 9 << 8 | 1 << 12, "a move without a direction"},
      {6, C::stone | 0x20 | 3 << 8 | 7 << 12, "a move past its last phase"},
      {6, C::diamond | 3 << 8 | 4 << 12, "a move phase at rest"},
      {5, C::stone | 0x20 | 0 << 8 | 1 << 12, "a move out of the cave"},  // row 2, column 1, moving left
      {1, C::link | 0x20 | 2 << 8, "a move out of the cave"},
  };
  // Each case changes one word of an otherwise good record, so the message can only be about that
  // cell.
  for (const Case& c : cases) {
    kavrel_Level* level = fresh();
    OldRecord record;
    record.cells = playable(level);
    record.cells[c.index] = c.word;
    std::vector<jint> before = playable(level);
    try {
      level->load(reader(record.bytes()));
      ADD_FAILURE() << c.fault;
    } catch (java_io_IOException* e) {
      // Index 6 gives row 2, column 2; index 5 gives row 2, column 1.
      jint row = c.index / 5 + 1, column = c.index % 5 + 1;
      char hex[16];
      snprintf(hex, sizeof hex, "%x", uint32_t(c.word));
      EXPECT_EQ(ascii(e->getMessage()), "saved level: the cell at row " + std::to_string(row) + ", column " +
                                            std::to_string(column) + ": " + c.fault + " (0x" + hex + ")");
    }
    EXPECT_EQ(playable(level), before) << c.fault;
    // Through a start, the level starts afresh instead.
    kavrel_Level* restarted = resumed(record.bytes());
    EXPECT_EQ(restarted->pendingState, nullptr);
    // Most cases overwrite the player's own cell in the record, so finding the player there shows
    // that the cells came from the level file.
    EXPECT_EQ(playable(restarted)[6] & 0x1F, C::player) << c.fault;
  }
  // Accepted: a vacated cell, a boom using bit 5, a kicked stone about to move.
  const jint fine[] = {0x20 | 0x40, C::boom | 0x20 | 3 << 16, C::stone | 0x20 | 1 << 8 | 7 << 24, C::exit | 3 << 8 | 7 << 12};
  for (jint word : fine) EXPECT_EQ(kavrel_Level::savedCellFault(word, kavrel_Level::cellIndex(2, 2), kavrel_Level::makeSize(4, 5)), nullptr) << word;
}

TEST(LevelRecord, ExtensionValuesAreChecked) {
  kavrel_Level* level = fresh();
  // Saving takes the value as it is; the refusal comes on loading. The 40 of the round trip is
  // accepted, 76 is not.
  level->restartCountdown = 76;
  kavrel_Level* back = resumed(saved(level));
  EXPECT_EQ(back->restartCountdown, 0);  // refused: a fresh start
  EXPECT_EQ(back->startDelay, 18);
}
