// The hints: reading the concepts and a level's trigger list, which
// triggers fire for which cell and what they queue, the hint settings, the
// records they are kept in, and the texts.
#include <gtest/gtest.h>

#include "game/kavrel/Concepts.h"
#include "game/kavrel/Player.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntVector.h"
#include "platform/Parameters.h"
#include "tests/game/kavrel/CaveFixture.h"

namespace {

using C = kavrel_Concepts;
using cavetest::str;

// Feeds small text configurations and trigger lists to kavrel_Concepts and checks the fields,
// queue words and record bytes that come out. conceptsOf gives an object with a configuration
// alone, enough for names, texts, shown bits and placement. Hints adds a started cave, a player
// and a trigger list, so that checkCell can run. Most trigger tests then walk the player from cell
// to cell with at() and read the queue, the fired mask and the player's hintPending. These carry
// over from one at() to the next within a Hints object, so the order of the calls is part of each
// test.
const char* const conceptFile =
    "kavrel.bubblehelp.pos=310,40\n"
    "concept.names=ground,diamond,stone,exit,escape,stone:again\n"
    "concept.ground=Dig.|Dig in ice.||Dig in lava.\n"
    "concept.diamond=Collect.\n"
    "concept.stone=Falls.\n"
    "concept.stone.anim=..o..:w1\n"
    "concept.exit=Leave.\n"
    "concept.exit.loc=<3,>2\n";

// Both prefix views read the same file, so one string can hold the "concept." keys and the
// "kavrel." ones. Level, player and info stay unset here; Hints fills them in.
kavrel_Concepts* conceptsOf(const std::string& file) {
  auto* params = jnew<rt_FileParameters>(cavetest::archive({{"c", file}}), "c"_j);
  auto* c = jnew<kavrel_Concepts>();
  c->configure(jnew<rt_PrefixParameters>(params, "concept"_j, '.'), jnew<rt_PrefixParameters>(params, "kavrel"_j, '.'),
               nullptr);
  return c;
}

// Concepts over a started 8 x 4 cave with a player, triggers from list.
struct Hints {
  kavrel_Concepts* concepts;
  kavrel_Level* level;
  kavrel_Player* player;

  explicit Hints(const std::string& list) {
    // Rows and columns count from 1: the 'o' is the fifth character of the first row, so its cell
    // is cellIndex(1, 5).
    level = cavetest::startedLevel("map=\"S...o...\"\\\n    \"........\"\\\n    \"..**....\"\\\n    \"........\"\n");
    player = jnew<kavrel_Player>(level, level->playerInfo);
    concepts = conceptsOf(conceptFile);
    concepts->level = level;
    concepts->player = player;
    concepts->info = level->playerInfo;
    // The triggers come after the configuration because the names in the list become numbers by
    // their position in concept.names.
    concepts->setTriggers(str(list));
  }
  kavrel_Concepts_Trigger* trigger(jint i) { return static_cast<kavrel_Concepts_Trigger*>(concepts->triggers->elementAt(i)); }
  // The array behind the queue can be longer than its contents, so only the first elementCount
  // words are copied. Tests empty the queue by setting that count to 0, which leaves old words in
  // the array.
  std::vector<jint> queued() {
    return std::vector<jint>(concepts->sequence->elementData->data,
                             concepts->sequence->elementData->data + concepts->sequence->elementCount);
  }
  // Drops the flags and keeps the concept numbers, for tests that care only about which hints are
  // queued and in what order.
  std::vector<jint> queuedNumbers() {
    std::vector<jint> numbers;
    for (jint w : queued()) numbers.push_back(C::numberOf(w));
    return numbers;
  }
  // Takes the row first, while a trigger list writes the column first: "@2,1" is reached with
  // at(1, 2). moving is true for a step into the cell and false for a move only tried.
  void at(jint row, jint column, jboolean moving = true) {
    concepts->checkCell(kavrel_Level::cellIndex(row, column), moving);
  }
};

// Turns a null array into an empty vector, so a trigger without conditions compares equal to {}
// whether it holds no array or an empty one.
std::vector<jint> wordsOf(jintArray* a) {
  return a == nullptr ? std::vector<jint>{} : std::vector<jint>(a->data, a->data + a->length);
}

}  // namespace

TEST(Concepts, TheConfigurationNamesNumbersTextsAnimationsAndPlaces) {
  kavrel_Concepts* c = conceptsOf(conceptFile);
  // A number is the position in concept.names, from 0: ground 0, diamond 1, stone 2, exit 3,
  // escape 4, stone:again 5.
  EXPECT_EQ(c->numberOfName("stone"_j), 2);
  EXPECT_EQ(c->numberOfName("stone:again"_j), 5) << "the whole token is the index key";
  EXPECT_EQ(c->numberOfName("stone:"_j), -1);
  EXPECT_EQ(c->escapeIndex, 4);
  EXPECT_EQ(c->texts->data[0]->length, 3) << "empty pieces are skipped";
  EXPECT_EQ(std::string(c->textFor(5, 0)->toAnsi()), "Falls.") << "the key before ':' names the texts";
  ASSERT_NE(c->anims->data[2], nullptr);
  // The animation text "..o..:w1" is kept whole, its colon and suffix included, which makes 8
  // entries.
  EXPECT_EQ(c->anims->data[2]->length, 8);
  EXPECT_EQ(c->anims->data[0], nullptr);
  // A place packs y above bit 16 and x below, each as the number times 4 plus a mark, 0 for '<'
  // and 1 for '>'. "<3,>2" gives x 12 and y 9. A concept without a place has -1.
  EXPECT_EQ(c->locations->data[3], (2 * 4 + 1) << 16 | (3 * 4 + 0));
  EXPECT_EQ(c->locations->data[0], -1);
  EXPECT_EQ(c->defaultX, 310);
  EXPECT_EQ(c->defaultY, 40);
  EXPECT_EQ(c->defaultY2, 40) << "y2 defaults to y";
}

// A concept's text for the level's theme: its own variant, the last for
// higher themes, and an empty text (never index -1) for one without texts.
TEST(Concepts, TheTextOfATheme) {
  // Concept 4 is listed without texts, 60 lies past the list and -1 is what numberOfName returns
  // for an unknown name. All three must end in an empty string.
  kavrel_Concepts* c = conceptsOf(conceptFile);
  struct Case {
    jint n, theme;
    const char* text;
  } cases[] = {{0, 0, "Dig."}, {0, 1, "Dig in ice."}, {0, 2, "Dig in lava."}, {0, 9, "Dig in lava."},
               {1, 3, "Collect."}, {4, 0, ""}, {60, 0, ""}, {-1, 0, ""}};
  for (const Case& k : cases) EXPECT_EQ(std::string(c->textFor(k.n, k.theme)->toAnsi()), k.text) << k.n << "/" << k.theme;
  EXPECT_TRUE(c->show(4, false, true)) << "a hint without text still shows, once new";
  // show() itself sets the shown bit, even when there was no text to display.
  EXPECT_TRUE(c->isShown(4));
}

TEST(Concepts, ATriggerListReads) {
  struct Case {
    const char* text;
    // The second corner is one past the last cell: "@3,4" covers 3 up to 4 and 4 up to 5,
    // "@2,3,5,7" covers 2 up to 6 and 3 up to 8. A coordinate of 0 opens its axis from 0 up to 65,
    // as the y of "@1,0" does.
    jint x1, y1, x2, y2;
    // A concept word is the number plus the flags written before the name: '!' neverAlone, '|'
    // stopFlag, '$' staysPut, '~' noAnimFlag. A condition word has its subject in the low bits and
    // its value from bit 24, with differBit for '^'. "?3,4:o" becomes cellIndex(4, 3), as the text
    // puts the column first, and a value of -1 is stored as 0x7F.
    std::vector<jint> concepts, conditions;
    // Each is the number times 4 plus a mark: 0 for '<', 1 for '>', 3 for none. "=<6,>2" gives 24
    // and 9; "=120" gives 483 for x and leaves y at -1, which stands for no value.
    jint targetX, targetY;
    jboolean sticky;
    // 1 for '*', -1 for '^' and 0 when neither is written.
    jint direction;
  } cases[] = {
      {"ground@3,4", 3, 4, 4, 5, {0}, {}, -1, -1, false, 0},
      {"ground,exit", 0, 0, 65, 65, {0, 3}, {}, -1, -1, false, 0},  // names alone: the whole cave
      {"ground,exit=<1,<1", 0, 0, 65, 65, {0, 3}, {}, 4, 4, false, 0},
      {"ground?:0", 0, 0, 65, 65, {0}, {C::toolSubject}, -1, -1, false, 0},
      {"!ground, |$diamond @ 0,0", 0, 0, 65, 65, {C::neverAlone | 0, C::stopFlag | C::staysPut | 1}, {}, -1, -1, false, 0},
      {"%*~stone@2,3,5,7?:4?3,4:o?1:^0=<6,>2", 2, 3, 6, 8, {C::noAnimFlag | 2},
       {C::toolSubject | 4 << 24, kavrel_Level::cellIndex(4, 3) | kavrel_Cell::stone << 24, 1 | jint(C::differBit)},
       6 * 4, 2 * 4 + 1, true, 1},
      {"^exit@1,0=120", 1, 0, 2, 65, {3}, {}, 120 * 4 + 3, -1, false, -1},
      {"exit@1,1?2:^-1", 1, 1, 2, 2, {3}, {2 | 0x7F << 24 | jint(C::differBit)}, -1, -1, false, 0},
      // A name "names" does not list keeps its flags apart from the number:
      // it neither stops the scan nor names a concept.
      {"nosuch@1,1", 1, 1, 2, 2, {C::missingName}, {}, -1, -1, false, 0},
      {"|nosuch,ground@1,1", 1, 1, 2, 2, {C::stopFlag | C::missingName, 0}, {}, -1, -1, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Hints h(k.text);
    // Stops the test before trigger(0) reads an element that is not there.
    ASSERT_EQ(h.concepts->triggers->elementCount, 1);
    kavrel_Concepts_Trigger* t = h.trigger(0);
    EXPECT_EQ(std::vector<jint>({t->x1, t->y1, t->x2, t->y2}), std::vector<jint>({k.x1, k.y1, k.x2, k.y2}));
    EXPECT_EQ(wordsOf(t->concepts), k.concepts);
    EXPECT_EQ(wordsOf(t->conditions), k.conditions);
    EXPECT_EQ(t->targetX, k.targetX);
    EXPECT_EQ(t->targetY, k.targetY);
    EXPECT_EQ(t->sticky, k.sticky);
    EXPECT_EQ(t->direction, k.direction);
  }
  // The flag must not leak into the number: a missing name reads as -1 with or without a stop
  // written before it.
  EXPECT_EQ(C::numberOf(C::stopFlag | C::missingName), -1);
  EXPECT_EQ(Hints(" - ").concepts->triggers->elementCount, 0);
  // The empty piece between the two semicolons and the one after the last add no trigger.
  EXPECT_EQ(Hints("ground@1,1;;diamond@2,2;").concepts->triggers->elementCount, 2);
}

TEST(Concepts, TheDataCheckNamesWhatIsWrongWithATriggerList) {
  kavrel_Concepts* c = conceptsOf(conceptFile);
  struct Case {
    const char* list;
    const char* fault;  // a part of the report, null: none
  } cases[] = {
      {"ground@1,1; diamond@0,0=<2,<3; %stone@1,2,3,4?:0?2,3:*", nullptr},
      {"-", nullptr},
      {"ground,diamond,exit", nullptr},
      {"ground@1,1;nosuch@2,2", "not in concept.names"},
      {"ground,@1,1", "a concept name is empty"},
      {"ground@70,1", "within the cave"},
      {"ground@5,5,3,6", "within the cave"},
      {"ground@1,1?3,4", "a condition"},
      {"ground@1,1?12:1", "a counter condition"},
      {"ground@1,1?3,4:", "a cell condition"},
      {"ground@1,1=", "the target has no x"},
  };
  for (const Case& k : cases) {
    // A null report means the list is in order. For a bad list only a fragment is searched for, so
    // the wording around it may change.
    java_lang_String* report = c->checkTriggers(str(k.list));
    if (k.fault == nullptr) {
      // The message is built only when the check fails, so report is not dereferenced while it is
      // null.
      EXPECT_EQ(report, nullptr) << k.list << ": " << report->toAnsi();
    } else {
      ASSERT_NE(report, nullptr) << k.list;
      EXPECT_NE(std::string(report->toAnsi()).find(k.fault), std::string::npos) << report->toAnsi();
    }
  }
}

TEST(Concepts, AConditionComparesACounterTheToolOrACellsElement) {
  // The list is only there to build the cave and the player info; conditionHolds is static and
  // gets its word from the table.
  Hints h("ground@1,1");
  kavrel_PlayerInfo* info = h.level->playerInfo;
  info->set(kavrel_PlayerInfo::bombs, 2);
  jintArray* cells = h.level->cells;
  using T = kavrel_Concepts_Trigger;
  jint stoneCell = kavrel_Level::cellIndex(1, 5);
  struct Case {
    // Subject in the low bits, value from bit 24. With 2 bombs, a value of 2 holds and 3 does not,
    // and differBit turns the answer round. 0x7F reads as -1, which 2 differs from.
    jint word;
    jboolean holds;
  } cases[] = {
      {kavrel_PlayerInfo::bombs | 2 << 24, true},
      {kavrel_PlayerInfo::bombs | 3 << 24, false},
      {kavrel_PlayerInfo::bombs | 2 << 24 | jint(C::differBit), false},
      {kavrel_PlayerInfo::bombs | 0x7F << 24 | jint(C::differBit), true},  // != -1
      {C::toolSubject | 0 << 24, true},
      {stoneCell | kavrel_Cell::stone << 24, true},
      {stoneCell | kavrel_Cell::ground << 24, false},
      {stoneCell | kavrel_Cell::ground << 24 | jint(C::differBit), true},
      {0xFFFF, false},  // a condition that did not read never holds
  };
  for (const Case& k : cases) EXPECT_EQ(T::conditionHolds(k.word, info, cells), k.holds) << std::hex << k.word;
}

// Whether the player is asked to show the hint depends on the options: how
// readily hints open, whether bubbles open by themselves, and whether the
// profile has seen the hint.
TEST(Concepts, TheHintSettingsDecideWhetherATriggerOpensTheBubble) {
  struct Case {
    const char* list;
    // For a hint in a plain cell with bubbles on, 1 opens it even if it was seen before, 0 only if
    // it is new, and -1 not at all.
    jint hintLevel;
    jboolean bubbles, seenBefore, atSpawn;
    jint pending;
    // Whether the hint is set to follow the player: it needs an opening hint with a target, and
    // '$' before the name prevents it.
    jboolean follows;
  } cases[] = {
      {"ground@2,1=<2,<1", 1, true, false, false, 1, true},
      {"ground@2,1=<2,<1", 1, true, true, false, 1, true},
      {"ground@2,1=<2,<1", 0, true, false, false, 1, true},
      {"ground@2,1=<2,<1", 0, true, true, false, 0, false},
      {"ground@2,1=<2,<1", -1, true, false, false, 0, false},
      {"ground@2,1=<2,<1", 1, false, false, false, 0, false},
      {"!ground@2,1=<2,<1", 1, true, false, false, 0, false},
      {"$ground@2,1=<2,<1", 1, true, false, false, 1, false},
      // At the spawn (cell 0) a hint without a target opens even when
      // bubbles do not open by themselves; one that follows the player not.
      {"ground@0,0", 1, false, false, true, 1, false},
      {"ground@0,0=<1,<1", 1, false, false, true, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.list << " level " << k.hintLevel << " bubbles " << k.bubbles);
    Hints h(k.list);
    // The settings have to be in place before the cell is checked, since checkCell decides there
    // whether the bubble opens.
    h.concepts->hintLevel = k.hintLevel;
    h.concepts->hintBubbles = k.bubbles;
    if (k.seenBefore) h.concepts->markShown(0);
    if (k.atSpawn)
      h.concepts->checkCell(0, false);
    else
      h.at(1, 2);
    EXPECT_EQ(h.player->hintPending, k.pending);
    EXPECT_EQ(h.concepts->followPlayer, k.follows);
    // The hint is queued in every row of the table; the settings decide only whether the bubble
    // opens for it.
    EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({0}));
    // A bubble about to open leaves seqPos at -1, one before the first entry, while a queue that
    // stays closed stands at 0.
    EXPECT_EQ(h.concepts->seqPos, k.pending == 1 ? -1 : 0) << "next() shows the first queued hint";
  }
}

TEST(Concepts, ATriggerFiresOnceInItsRectangleAndDirection) {
  // The first rectangle covers columns 2 to 3 and rows 1 to 2, so at(1, 1) is one column short of
  // it and at(2, 3) is its far corner. The other two triggers have one cell each.
  Hints h("ground,diamond@2,1,3,2; *stone@5,1; ^exit@6,1");
  h.at(1, 1);
  EXPECT_TRUE(h.queued().empty()) << "outside the rectangle";
  h.at(2, 3);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({0, 1})) << "in the written order";
  // Trigger 0 owns bit 0 of the mask.
  EXPECT_EQ(h.concepts->firedMask, 1);
  // A fired trigger leaves the queue alone, so the queue is emptied by hand; otherwise the old
  // entries would hide whether anything new was added.
  h.concepts->sequence->elementCount = 0;
  h.at(1, 2);
  EXPECT_TRUE(h.queued().empty()) << "fired once";
  h.at(1, 5, false);
  EXPECT_TRUE(h.queued().empty()) << "'*' only when moving into the cell";
  h.at(1, 5, true);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2}));
  h.at(1, 6, true);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2})) << "'^' only when trying a move";
  h.at(1, 6, false);
  // A firing trigger replaces the queue: the 2 from the stone trigger is gone.
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({3}));
  h.concepts->resetLevel();
  h.at(1, 2);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({0, 1})) << "a restarted level fires again";
}

TEST(Concepts, AStopFlagEndsTheScanAndLaterTriggersWaitForTheNextCell) {
  Hints h("ground,|diamond@1,1,8,4; stone@1,1,8,4");
  // Both rectangles cover the whole cave. The stop on diamond ends this scan before the stone
  // trigger is reached, so that one is not marked as fired and takes its turn at the next cell.
  h.at(2, 2);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({0, 1}));
  EXPECT_EQ(h.queued()[1] & C::stopFlag, 0) << "the queue keeps no stop flag";
  h.at(2, 3);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2}));
  Hints unstopped("ground,diamond@1,1,8,4; stone@1,1,8,4");
  // Both triggers fire in this one scan, and the second overwrites what the first had queued.
  unstopped.at(2, 2);
  EXPECT_EQ(unstopped.queuedNumbers(), std::vector<jint>({2})) << "without the stop the last trigger wins";
  // A name missing from the concepts queues nothing and stops nothing,
  // unless a stop is written before it.
  Hints missing("nosuch@1,1,8,4; stone@1,1,8,4");
  missing.at(2, 2);
  EXPECT_EQ(missing.queuedNumbers(), std::vector<jint>({2}));
  Hints missingFirst("nosuch,ground@1,1,8,4");
  missingFirst.at(2, 2);
  EXPECT_EQ(missingFirst.queuedNumbers(), std::vector<jint>({0}));
  Hints stoppedByMissing("|nosuch,ground@1,1,8,4; stone@1,1,8,4");
  // The stop before the missing name still ends the scan, so stone does not replace the queue, but
  // ground in the same trigger is still queued.
  stoppedByMissing.at(2, 2);
  EXPECT_EQ(stoppedByMissing.queuedNumbers(), std::vector<jint>({0}));
}

TEST(Concepts, AStickyTriggerKeepsItsQueueWhileThePlayerStaysAndDropsItWhenHeLeaves) {
  Hints h("%stone,diamond@1,1,3,1=<2,<1");
  h.at(1, 1);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2, 1}));
  // Stands for a player who has opened the bubble and moved on to the second hint. Another cell of
  // the rectangle, columns 1 to 3 of row 1, must disturb neither value.
  h.player->hintPending = 0;
  h.concepts->seqPos = 1;
  h.at(1, 2);
  EXPECT_EQ(h.player->hintPending, 0) << "not queued again";
  EXPECT_EQ(h.concepts->seqPos, 1);
  // Row 2 is outside the rectangle: leaving it drops the queue and the target, and frees the
  // trigger to fire again.
  h.at(2, 2);
  EXPECT_TRUE(h.queued().empty());
  EXPECT_EQ(h.concepts->targetX, -1);
  h.at(1, 3);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2, 1})) << "and fires again on coming back";
  EXPECT_EQ(h.player->hintPending, 1);
}

// Only 32 triggers have a fired bit; later ones are never marked, and the
// mask never takes a bit past 31.
TEST(Concepts, TriggersPastTheThirtySecondAreNotTrackedAndMarkNoBit) {
  std::string list;
  // These 31 fillers take bits 0 to 30 and sit on a cell that is not visited. That puts diamond at
  // 31, the last index with a bit, ground at 32 and stone at 33.
  for (int i = 0; i < 31; i++) list += "exit@8,4;";
  list += "diamond@1,1;ground@1,1;stone@1,1";
  Hints h(list);
  ASSERT_EQ(h.concepts->triggers->elementCount, 34);
  h.at(1, 1);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2}));
  // All three triggers at the cell fired, but only diamond's bit 31 is set, which is the sign bit
  // of a jint.
  EXPECT_EQ(h.concepts->firedMask, jint(0x80000000u));
  h.concepts->sequence->elementCount = 0;
  h.at(1, 1);
  EXPECT_EQ(h.queuedNumbers(), std::vector<jint>({2})) << "the untracked ones fire again";
  EXPECT_EQ(h.concepts->firedMask, jint(0x80000000u));
  // Shifting a 32-bit value by 32 or more is undefined in C++, so firedBit must answer 0 for such
  // an index instead of shifting.
  EXPECT_EQ(C::firedBit(32), 0);
  EXPECT_EQ(C::firedBit(40), 0);
}

// The running level's record keeps the queue whole, flags included, so a
// resumed sticky trigger recognises its queue.
TEST(Concepts, TheProgressRecordKeepsTheQueuedWordsWithTheirFlags) {
  Hints k("%$~stone,!diamond@1,1,3,1");
  k.at(1, 2);
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
  k.concepts->writeProgress(jnew<java_io_DataOutputStream>(bytes));
  jbyteArray* data = bytes->toByteArray();
  Hints resumed("%$~stone,!diamond@1,1,3,1");
  resumed.concepts->readProgress(jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length)));
  // Compares whole words, not numbers, so a flag lost on the way through the record would fail
  // here.
  EXPECT_EQ(resumed.queued(), k.queued());
  EXPECT_EQ(resumed.queued()[0], C::staysPut | C::noAnimFlag | 2);
  EXPECT_EQ(resumed.concepts->seqPos, k.concepts->seqPos);
  EXPECT_EQ(resumed.concepts->firedMask, k.concepts->firedMask);
  resumed.concepts->targetX = k.concepts->targetX;
  resumed.concepts->targetY = k.concepts->targetY;
  // Cleared so that a second queueing would show as 1 after the step to another cell of the same
  // rectangle.
  resumed.player->hintPending = 0;
  resumed.at(1, 3);
  EXPECT_EQ(resumed.player->hintPending, 0) << "the sticky trigger sees its own queue";
}

TEST(Concepts, TheShownSetHoldsOneHundredAndTwentyEightHints) {
  kavrel_Concepts* c = conceptsOf(conceptFile);
  // The set is two 64-bit words, and these are the first and last bit of each. Each is seen unset
  // before it is marked, which shows that marking one does not touch the next.
  for (jint n : {0, 63, 64, 127}) {
    EXPECT_FALSE(c->isShown(n));
    c->markShown(n);
    EXPECT_TRUE(c->isShown(n));
  }
  EXPECT_EQ(c->shown->data[0], jlong(0x8000000000000001ULL));
  EXPECT_EQ(c->shown->data[1], jlong(0x8000000000000001ULL));
  // Numbers without a bit count as already shown, so such a hint is not taken for a new one.
  EXPECT_TRUE(c->isShown(-1));
  EXPECT_TRUE(c->isShown(128));
  EXPECT_TRUE(c->isShownByName("nosuch"_j)) << "unknown names count as shown";
  EXPECT_FALSE(c->isShownByName("diamond"_j));
  c->markShownByName("diamond"_j);
  EXPECT_TRUE(c->isShownByName("diamond"_j));
  c->clearShown();
  EXPECT_FALSE(c->isShown(127));
}

// The placement word: no target stands at the default place (lower while a
// dialog is open); a cell target points from beside the cell while it is
// on the screen; a target of 100 and more is a point of its own.
TEST(Concepts, ThePlacementOfAHint) {
  kavrel_Concepts* c = conceptsOf("kavrel.bubblehelp.pos=310,40,420\n");
  struct Case {
    // Cell times 4 plus the side the hint stands on. With targetX at -1, targetY picks the height:
    // 0 gives y 40 and -1 gives y2, 420.
    jint targetX, targetY;
    jint x, y, sideX, sideY;
    jboolean noFrame, pointing;
  } cases[] = {
      {-1, 0, 310, 40, 1, 0, false, false},
      {-1, -1, 310, 420, 1, 1, false, false},
      {3 * 4 + 1, 2 * 4 + 0, 3 * 50 - 20, 2 * 50 - 30, 1, 0, false, true},
      {20 * 4 + 0, 2 * 4, 310, 40, 1, 0, false, false},  // off the screen
      {150 * 4 + 2, 90 * 4 + 1, 150, 90, 2, 1, true, true},
  };
  for (const Case& k : cases) {
    c->targetX = k.targetX;
    c->targetY = k.targetY;
    jboolean pointing;
    // Bits 0 to 11 hold x, 12 to 13 sideX, 15 noFrame, 16 to 27 y and 28 to 29 sideY. The target
    // 13, 8 is cell 3, 2, which gives x 130 and y 70. pointing is filled in by the call.
    jint word = c->placement(true, pointing);
    SCOPED_TRACE(testing::Message() << k.targetX << "," << k.targetY << " -> " << std::hex << word);
    EXPECT_EQ(word & 0xFFF, k.x);
    EXPECT_EQ((word >> 16) & 0xFFF, k.y);
    EXPECT_EQ((word >> 12) & 3, k.sideX);
    EXPECT_EQ((word >> 28) & 3, k.sideY);
    EXPECT_EQ((word & (1 << 15)) != 0, k.noFrame);
    EXPECT_EQ(pointing, k.pointing);
    EXPECT_NE(word & (1 << 30), 0);
    EXPECT_LT(word, 0) << "the more bit";
  }
}
