// The player's tools, pick-ups, bonuses and statistics, and the places
// where the rules had to be read one way: kicks, animation slots, the
// floor's phase 7, mirroring, the enemy's upward step, explosions over
// older smoke, the diamond count, the amoeba's new cells and saved slots.
#include <gtest/gtest.h>

#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/game/kavrel/CaveRules.h"

using namespace caverules;
using P = kavrel_Player;

namespace {

// A caller's parameter list replaces the default one as a whole, so tests that pass their own have
// to repeat levelTime=-1 if they want it.
SmallCave caveOf(const std::vector<std::string>& rows, const std::string& input = "",
                 const std::vector<std::string>& parameters = {"levelTime=-1"}) {
  return SmallCave(levelFile(parameters, rows), input);
}

// Rows and columns count from 1: the first character of the first string is cell (1, 1). The
// result is a reference, so a test can plant bits in the live grid.
jint& cellAt(SmallCave& cave, jint row, jint column) {
  return cave.level->cells->data[kavrel_Level::cellIndex(row, column)];
}

}  // namespace

TEST(PlayerRules, AKickKeepsBitsAboveTheSlideClear) {
  SmallCave cave = caveOf({"S=____#", "......."}, "R");
  cave.info->set(I::boots, 1);
  cellAt(cave, 1, 2) |= 0x03000000;  // left over in bits 24-25 (a fall counter, say)
  cave.steps(1);
  jint kicked = cellAt(cave, 1, 2);
  // The planted bits are worth 3 in this four-bit field, and 7 is that 3 plus bit 26. A kick that
  // overwrote the whole field would lose the 3.
  EXPECT_EQ((kicked >> 24) & 15, 7) << std::hex << kicked;
  EXPECT_EQ(kavrel_Cell::phaseOf(kicked), 0);
  // Long enough for the slide to end in column 6, the last free cell before the wall in column 7.
  // At rest the mirror bit has to be clear again.
  cave.steps(80);
  EXPECT_EQ(cellAt(cave, 1, 6) & 0x1F, kavrel_Cell::dynamite);
  EXPECT_EQ(cellAt(cave, 1, 6) & kavrel_Cell::mirrorBit, 0);
}

TEST(PlayerRules, AnimationSlotsExistForEveryStateAndDirection) {
  struct Row {
    jint state, direction, slot;
  };
  const Row rows[] = {
      {P::mouseStopped, 0, 33}, {P::blocked, 1, 33}, {P::stopped, 0, 31}, {P::waiting, 0, 32},
      {P::standing, 0, 33},     {P::digging, 3, 38}, {P::pushing, 2, 39}, {P::reaching, 2, 43},
      {P::hammering, 0, 45},    {P::kicking, 3, 48}, {P::killed, 0, 35},  {P::doing, 3, 56},
      {P::moving, 1, 57},       {P::moving, 2, 58},  {P::movingDigging, 3, 62}, {P::movingPushing, 2, 63},
  };
  for (const Row& r : rows) EXPECT_EQ(P::animationSlot(r.state, r.direction), r.slot) << r.state << "/" << r.direction;
  // The sweep goes beyond the table, to direction -1 and to each state from -4 to 10. Slots 34,
  // 40, 41 and 49 to 53 are gaps that no combination may return.
  for (jint state = -4; state <= 10; state++)
    for (jint direction = -1; direction <= 3; direction++) {
      jint slot = P::animationSlot(state, direction);
      EXPECT_TRUE(slot == 31 || slot == 32 || slot == 33 || slot == 35 || (slot >= 36 && slot <= 39) ||
                  (slot >= 42 && slot <= 48) || (slot >= 54 && slot <= 63))
          << state << "/" << direction << " -> " << slot;
    }
}

TEST(PlayerRules, PhaseSevenOfAFloorReadsTheWholeCellStep) {
  // No cave is built in this test, so the static initialiser is run by hand before the offsets are
  // asked for.
  kavrel_GameComponent::clinit();
  // The offsets are sevenths of a 50-pixel cell: phase 6 gives 6 x 50 / 7, rounded to 43, and
  // phase 7 the full 50. Direction 2 is up, hence the minus sign.
  EXPECT_EQ(kavrel_GameComponent::moverOffset(7, 2), kavrel_GameComponent::pack(0, -50));
  EXPECT_EQ(kavrel_GameComponent::moverOffset(6, 2), kavrel_GameComponent::pack(0, -43));
  EXPECT_EQ(kavrel_GameComponent::moverOffset(0, 3), 0);
}

TEST(PlayerRules, MirroringKeepsUpAndDownWhateverMoves) {
  SmallCave cave = caveOf({"S_"});
  kavrel_Level* level = cave.level;
  // The words carry the moving bit 0x20, the direction from bit 8 and the phase from bit 12.
  // Directions 0 and 1 are left and right, 2 and 3 up and down, 6 and 7 the rolls to either side.
  // Mirroring swaps within the sideways pairs, 0 to 1 and 6 to 7, but must leave 2 and 3 alone.
  jint up = kavrel_Cell::stone | 0x20 | 2 << 8 | 3 << 12;
  jint down = kavrel_Cell::diamond | 0x20 | 3 << 8 | 2 << 12;
  jint upLink = 2 << 8 | 0x39;
  jint left = kavrel_Cell::stone | 0x20 | 0 << 8 | 3 << 12;
  jint rollLeft = kavrel_Cell::stone | 0x20 | 6 << 8 | 3 << 12;
  EXPECT_EQ(kavrel_Cell::directionOf(level->mirrorWord(up, true)), 2);
  EXPECT_EQ(kavrel_Cell::directionOf(level->mirrorWord(down, false)), 3);
  EXPECT_EQ(kavrel_Cell::directionOf(level->mirrorWord(upLink, true)), 2);
  EXPECT_EQ(kavrel_Cell::directionOf(level->mirrorWord(left, true)), 1);
  EXPECT_EQ(kavrel_Cell::directionOf(level->mirrorWord(rollLeft, true)), 7);
}

// The enemy looks above the cell it would step up into, not above itself.
TEST(PlayerRules, AnEnemyDoesNotStepUpUnderAnObjectThatHasJustFallen) {
  for (bool fallen : {true, false}) {
    SCOPED_TRACE(fallen);
    SmallCave cave = caveOf({"#*#", "#_#", "#>#", "###"});
    // Skipped by this scan (it got there during it); arrived falling, or lying still.
    cellAt(cave, 1, 2) |= kavrel_Cell::movedBit | (fallen ? 3 << 8 | 7 << 12 : 0);
    cellAt(cave, 3, 2) |= 1 << 24;                       // heading right: its right turn is down, then up
    cave.level->scan();
    jint enemy = cellAt(cave, 3, 2);
    EXPECT_EQ((enemy & kavrel_Cell::movingBit) != 0, !fallen);
  }
}

TEST(PlayerRules, ASecondExplosionLeavesSmokeThatWillBeDiamondsAlone) {
  SmallCave cave = caveOf({"_______", "_______", "_<_g___", "_______", "_______"});
  kavrel_Level* level = cave.level;
  level->startState = 1;  // the enemy stays put
  // The two blasts are centred on columns 2 and 4 and reach one cell to each side, so they cover
  // columns 1 to 3 and 3 to 5. The scan between them makes the smoke in column 3 older than the
  // second blast.
  level->explode(kavrel_Level::cellIndex(3, 2), 4096);
  level->scan();  // the smoke ages
  level->explode(kavrel_Level::cellIndex(3, 4), 4096);
  for (jint i = 0; i < 30; i++) level->scan();
  // Nine diamonds from the denemy, the bomb's own cells empty: the column
  // shared by both (column 3) keeps its diamonds.
  EXPECT_EQ(kavrel_Level::countElement(kavrel_Cell::diamond, level->cells, level->sizeWord), 9);
  EXPECT_EQ(level->diamondAmbientCount, 9);
}

TEST(PlayerRules, TheDiamondCountFollowsEveryDiamondMadeAndTaken) {
  SmallCave cave = caveOf({"S.*.*<_..*", "..*.g.o.*.", "*...___.*.", "...*.<...."}, "r4d1l2w30",
                          {"levelTime=-1", "levelDiamonds=3"});
  // The running count is compared with a full recount after each step, so a diamond counted twice
  // or missed shows at the step where it happens, even if a later error would cancel it.
  for (jint i = 0; i < 400; i++) {
    cave.steps(1);
    ASSERT_EQ(cave.level->diamondAmbientCount,
              kavrel_Level::countElement(kavrel_Cell::diamond, cave.level->cells, cave.level->sizeWord))
        << "step " << i;
  }
}

TEST(PlayerRules, ANewAmoebaCellAfterItsParentIsSkippedByTheScan) {
  SmallCave cave = caveOf({"S@_", "###"});
  kavrel_Level* level = cave.level;
  level->amoebaStartDirection = 1;  // right
  level->growAmoeba(kavrel_Level::cellIndex(1, 2));
  // 0x9F keeps the element bits and the moved bit. The new cell lies to the right of its parent,
  // where the running scan has yet to come; without the moved bit it would be handled again in the
  // same pass.
  EXPECT_EQ(cellAt(cave, 1, 3) & 0x9F, kavrel_Cell::amoeba | kavrel_Cell::movedBit);
  EXPECT_EQ(level->amoebaCount, 2);
}

TEST(PlayerRules, ASavedAnimationSlotOutsideTheGraphicsFailsToLoad) {
  SmallCave cave = caveOf({"S_"});
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
  cave.player->save(jnew<java_io_DataOutputStream>(bytes));
  jbyteArray* record = bytes->toByteArray();
  // Loading uses up a stream, so each call wraps the record afresh from its first byte. The second
  // load therefore sees the changed byte.
  auto reader = [&] { return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(record, 0, record->length)); };
  cave.player->load(reader());
  EXPECT_EQ(cave.player->animation, 33);
  // An int is written with its high byte first, so its low byte is the last of four. Changing it
  // turns slot 33 into 64, one past the highest slot the animation table returns.
  record->data[record->length - 9] = 64;  // the slot's low byte
  EXPECT_THROW(cave.player->load(reader()), java_io_IOException*);
}

TEST(PlayerRules, TheHandActsInPlaceAndIsPutAwayAfterwards) {
  SmallCave cave = caveOf({"S*.", "..."}, "gRw8R");
  cave.steps(30);
  EXPECT_EQ(cellAt(cave, 1, 2) & 0x1F, kavrel_Cell::empty) << "collected in place";
  // The diamond is gone while the player still stands on the start cell, so it was taken by
  // reaching and not by walking onto it.
  EXPECT_EQ(cave.player->cell, kavrel_Level::cellIndex(1, 1));
  EXPECT_EQ(cave.info->tool(), I::noTool);
  EXPECT_EQ(cave.info->get(I::score), 20);
}

TEST(PlayerRules, TheBonusTakesTimeInTensThenOnesThenEachTool) {
  SmallCave cave = caveOf({"S_"}, "", {"levelTime=100", "timeBonus=2"});
  cave.info->set(I::time, 23);
  cave.info->set(I::bombs, 1);
  cave.info->set(I::boots, 1);
  cave.info->set(I::doublePoints, 1);
  std::vector<jint> times;
  jint before = cave.info->get(I::score);
  while (cave.player->bonusStep()) times.push_back(cave.info->get(I::time));
  // From 23 the time falls by ten to 13 and 3, then by one to 2, 1 and 0. The last two zeros are
  // the steps that cash in the bomb and the boot; after them bonusStep returns false.
  EXPECT_EQ(times, (std::vector<jint>{13, 3, 2, 1, 0, 0, 0}));
  // 23 seconds at 2 points are 46 and two tools at 500 are 1000; the one double-points item
  // doubles the 1046 to 2092.
  EXPECT_EQ(cave.info->get(I::score) - before, (23 * 2 + 2 * 500) << 1);
  EXPECT_EQ(cave.info->get(I::bombs) + cave.info->get(I::boots), 0);
}

TEST(PlayerRules, CountersStayWithinTheirCaps) {
  SmallCave cave = caveOf({"Spppp_"}, "r4", {"levelTime=-1", "diamondScore=5000000"});
  cave.info->set(I::lives, 8);
  cave.steps(40);
  EXPECT_EQ(cave.info->get(I::lives), 9);
  // Two diamonds at 1500000 each would make 3000000, so the second one runs into the score's cap.
  SmallCave rich = caveOf({"S**_"}, "r2", {"levelTime=-1", "levelDiamonds=5", "diamondScore=1500000"});
  rich.steps(30);
  EXPECT_EQ(rich.info->get(I::score), 1999999);
}

TEST(PlayerRules, FreezeStopsEnemiesForItsTime) {
  SmallCave cave = caveOf({"Sz_____", "#######", "____<__"}, "r", {"levelTime=-1", "freezeTime=2"});
  cave.steps(10);
  EXPECT_GT(cave.level->freezeTimer, 0);
  jint enemyBefore = kavrel_Level::findElement(cave.level->cells, cave.level->sizeWord, kavrel_Cell::denemy, 0);
  // The enemy's cell index is compared at steps 10, 30 and 90. It must be unchanged at 30 and
  // different at 90, when the timer has run out.
  cave.steps(20);
  EXPECT_EQ(kavrel_Level::findElement(cave.level->cells, cave.level->sizeWord, kavrel_Cell::denemy, 0), enemyBefore);
  cave.steps(60);
  EXPECT_EQ(cave.level->freezeTimer, 0);
  EXPECT_NE(kavrel_Level::findElement(cave.level->cells, cave.level->sizeWord, kavrel_Cell::denemy, 0), enemyBefore);
}

TEST(PlayerRules, AKickedStoneWindsUpTwoScansAndStartsOnTheThird) {
  SmallCave cave = caveOf({"So___#", "......"}, "R");
  cave.info->set(I::boots, 1);
  cave.steps(1);  // the kick: in motion, phase 0
  std::vector<jint> phases;
  for (jint i = 0; i < 4; i++) {
    // The level is scanned directly, without cave steps, so each phase belongs to exactly one
    // scan. The moving stone is still recorded in the cell it leaves, so the same cell is read
    // throughout.
    cave.level->scan();
    phases.push_back(kavrel_Cell::phaseOf(cellAt(cave, 1, 2)));
  }
  EXPECT_EQ(phases, (std::vector<jint>{0, 0, 1, 2}));
}

TEST(PlayerRules, AStoneThatWouldRollOntoThePlayerWobblesAfterFifteenSteps) {
  SmallCave cave = caveOf({"o__", "+S_", "..."});
  kavrel_Level* level = cave.level;
  cave.steps(1);
  EXPECT_EQ(level->wobbleCell, kavrel_Level::cellIndex(1, 1));
  // The angle starts at -15 and rises by one a step, which makes the delay; nothing is shifted
  // while it counts up. From 0 it grows by 57 a step, to 57 and then 114.
  EXPECT_EQ(level->wobbleAngle, -15);
  cave.steps(15);
  EXPECT_EQ(level->wobbleAngle, 0);
  EXPECT_EQ(level->wobbleShift(), 0);
  cave.steps(1);
  EXPECT_EQ(level->wobbleAngle, 57);
  EXPECT_EQ(level->wobbleShift(), 3);  // a few pixels, not one
  cave.steps(1);
  EXPECT_EQ(level->wobbleAngle, 114);
}

TEST(PlayerRules, AHintCaveStepsWithoutTouchingTheLevel) {
  SmallCave cave = caveOf({"S_*_", "...."}, "", {"levelTime=-1", "levelDiamonds=4"});
  kavrel_Level* level = cave.level;
  jintArray* hint = jNewArray<jint>(kavrel_Level::gridSize);
  jint size = kavrel_Level::makeSize(3, 3);
  // The whole grid is wall first and only the 3 x 3 inside is opened, so objects in the hint cave
  // are closed in on all sides.
  for (jint i = 0; i < kavrel_Level::gridSize; i++) hint->data[i] = kavrel_Cell::cwall;
  for (jint row = 1; row <= 3; row++)
    for (jint column = 1; column <= 3; column++) hint->data[kavrel_Level::cellIndex(row, column)] = kavrel_Cell::empty;
  hint->data[kavrel_Level::cellIndex(1, 2)] = kavrel_Cell::diamond;
  hint->data[kavrel_Level::cellIndex(3, 1)] = kavrel_Cell::eenemy;
  // simulateMini runs on the same level object as the real cave. The grid hash, the random seed
  // and the diamond count are taken before the first call, to show afterwards that none of them
  // changed.
  jlong before = kavrel_CaveRun::gridHash(level->cells, level->sizeWord);
  jlong seed = level->rnd->seed;
  jint ambient = level->diamondAmbientCount;
  level->startState = 1;  // enemies in a hint cave move all the same
  for (jint i = 0; i < 3; i++) level->simulateMini(hint, size);
  // After three scans both objects are in motion but still recorded in their old cells. After
  // seven the diamond has arrived one row down and the enemy one row up.
  EXPECT_EQ(hint->data[kavrel_Level::cellIndex(1, 2)] & 0x3F, kavrel_Cell::diamond | kavrel_Cell::movingBit);
  EXPECT_EQ(hint->data[kavrel_Level::cellIndex(3, 1)] & 0x3F, kavrel_Cell::eenemy | kavrel_Cell::movingBit);
  for (jint i = 0; i < 4; i++) level->simulateMini(hint, size);
  EXPECT_EQ(kavrel_Level::elementOf(hint->data[kavrel_Level::cellIndex(2, 2)]), kavrel_Cell::diamond);
  EXPECT_EQ(kavrel_Level::elementOf(hint->data[kavrel_Level::cellIndex(2, 1)]), kavrel_Cell::eenemy);
  EXPECT_EQ(kavrel_CaveRun::gridHash(level->cells, level->sizeWord), before);
  EXPECT_EQ(level->rnd->seed, seed);
  EXPECT_EQ(level->diamondAmbientCount, ambient);
  EXPECT_FALSE(level->mini);
}

TEST(PlayerRules, AMouseTargetLeadsThePlayerAlongTheRowThenTheColumn) {
  // The way along row 1 to column 3 and then down that column is free of walls, so going along the
  // row first reaches the target.
  SmallCave cave = caveOf({"S.__", "#..#", "#..."});
  cave.player->mouseTarget = kavrel_Level::cellIndex(3, 3);  // row 3, column 3: bits 6-15 and 0-5
  cave.steps(60);
  EXPECT_EQ(cave.player->cell, kavrel_Level::cellIndex(3, 3));
  EXPECT_EQ(cave.player->mouseTarget, 0) << "reached: the mouse action ends";
}
