/*
 * Checks how cave texts become cells and what loading and starting a level then do to them. Plain
 * map text goes either straight to the parser, or through a level file, which adds settings and
 * puts file and line into the error messages. Tests of a started level look at the cells and
 * counters the start leaves behind. The last tests cover a denser row format, in which numbers
 * written before a character set further bits of its cell, and which is read into a separate grid.
 */
#include <gtest/gtest.h>

#include "tests/game/kavrel/CaveFixture.h"
#include "tests/runtime/TestText.h"

using namespace cavetest;
using C = kavrel_Cell;

namespace {

// Neither loads a file nor starts the level, so the tests see the cells as the parser leaves them.
kavrel_Level* parsed(const std::string& map) {
  kavrel_Level* level = levelOn(archive({}));
  level->parseCave(str(map));
  return level;
}

// A "map" entry of a level file: one quoted row per file line.
std::string mapEntry(std::initializer_list<std::string> rows) {
  // The first row follows "map=" directly, those 4 characters being the length tested below. Each
  // later row goes on a continued line of its own, so row n stands on the entry's nth line, which
  // the expected error lines rely on.
  std::string text = "map=";
  for (const std::string& row : rows) text += (text.size() > 4 ? "\\\n    \"" : "\"") + row + "\"";
  return text + "\n";
}

// Cave cells count from 1. Index 0 and the index one past the last row or column hold the border.
jint cellAt(kavrel_Level* level, jint row, jint column) {
  return level->cells->data[kavrel_Level::cellIndex(row, column)];
}

// The message of the IOException that loading "bad.lev" throws.
std::string loadError(const std::string& fileText) {
  kavrel_Level* level = levelOn(archive({{"lv/bad.lev", fileText}}));
  try {
    level->loadLevel("lv/bad.lev"_j);
  } catch (java_io_IOException* e) {
    return ascii(e->getMessage());
  }
  return "no error";
}

}  // namespace

TEST(CaveText, EveryCharacterRoundTrips) {
  std::string all;
  for (const Glyph& g : glyphs()) all += g.c;
  // Eight glyphs a row between walls, the last row filled up with blanks. This needs 24 to 32
  // glyphs: fewer make substr throw, more make the blank count wrap around.
  std::string map = "##########\n#" + all.substr(0, 8) + "#\n#" + all.substr(8, 8) + "#\n#" + all.substr(16, 8) +
                    "#\n#" + all.substr(24) + std::string(8 - (all.size() - 24), ' ') + "#\n##########\n";
  kavrel_Level* level = parsed(map);
  EXPECT_EQ(level->sizeWord, kavrel_Level::makeSize(6, 10));
  EXPECT_EQ(caveText(level), map);
  EXPECT_EQ(cellAt(level, 3, 3), C::diamond | 1 << 24);  // '$' is a super diamond
  // The checks by position depend on the order of glyphs(): the first glyph lands in cell (2, 2),
  // the tenth in cell (3, 3).
  EXPECT_EQ(cellAt(level, 2, 2) & 0x3F, C::empty);
}

TEST(CaveText, TheCharacterTableHoldsWholeCellWords) {
  // Comparing the whole word also covers bits above the element, such as bit 24 of a super
  // diamond.
  for (const Glyph& g : glyphs()) EXPECT_EQ(kavrel_Level::characterTable->data[jint(g.c)], g.word) << g.c;
  EXPECT_EQ(kavrel_Level::characterTable->data[jint('8')], C::dynamite);
  EXPECT_EQ(kavrel_Level::characterTable->data[jint('?')], C::empty);  // unknown characters are empty
}

TEST(CaveText, RowsSplitAtQuotesAsWellAsLineEnds) {
  // The "\r\n" and the tab must add neither a row nor a cell, or the size would not be 3 by 4.
  kavrel_Level* lines = parsed("####\n#S*#\r\n\t####");
  kavrel_Level* quoted = parsed("\"####\"'#S*#'\t\"####\"");
  EXPECT_EQ(caveText(quoted), caveText(lines));
  EXPECT_EQ(quoted->sizeWord, kavrel_Level::makeSize(3, 4));
  // A blank between quotes is a row of its own.
  EXPECT_EQ(parsed("\"##\" \"##\"")->sizeWord, kavrel_Level::makeSize(3, 2));
}

// Cell (1, 1) decides the look of the border: a wall there gives wall cells, an empty cell gives
// hidden ones. In these 2 by 2 caves the border lies in rows and columns 0 and 3.
TEST(CaveText, BorderIsVisibleOnlyWhenTheFirstCellIsNot) {
  kavrel_Level* walled = parsed("#.\n..");
  kavrel_Level* open = parsed(" .\n..");
  for (jint column = 0; column <= 3; column++) {
    EXPECT_EQ(cellAt(walled, 0, column), C::cwall);
    EXPECT_EQ(cellAt(walled, 3, column), C::cwall);
    EXPECT_EQ(cellAt(open, 0, column), kavrel_Cell::hiddenBorder);
    EXPECT_EQ(cellAt(open, 3, column), kavrel_Cell::hiddenBorder);
  }
  EXPECT_EQ(cellAt(open, 1, 0), kavrel_Cell::hiddenBorder);
  EXPECT_EQ(cellAt(open, 2, 3), kavrel_Cell::hiddenBorder);
}

TEST(CaveText, LoadingClearsTheGridFirst) {
  kavrel_Level* level = parsed(std::string(20, 'o') + "\n" + std::string(20, 'o'));
  // The result tells whether the size changed. The new cave and its border reach only to index 3,
  // so stones of the 20 wide cave would show up beyond it if they were not cleared.
  EXPECT_TRUE(level->parseCave(str("..\n..")));
  for (jint i = 0; i < kavrel_Level::gridSize; i++) {
    jint row = i / 64, column = i % 64;
    if (row > 3 || column > 3) {
      EXPECT_EQ(level->cells->data[i], 0) << i;
    }
  }
  EXPECT_FALSE(level->parseCave(str("oo\noo")));  // same size: not changed
}

TEST(CaveText, ShortRowsEndInEmptyCells) {
  // The first row sets the width. A shorter row is filled up, whereas a longer one is an error.
  kavrel_Level* level = parsed("oooo\noo\noooo");
  EXPECT_EQ(caveText(level), "oooo\noo  \noooo\n");
}

TEST(CaveText, NoMapGivesAnEmptyCave) {
  kavrel_Level* level = startedLevel("levelTime=10\n");
  EXPECT_EQ(level->sizeWord, 0);
}

TEST(CaveText, ErrorsNameTheFileAndLine) {
  struct Case {
    std::string file, message;
  } cases[] = {
      {"levelTime=5\n" + mapEntry({"####", "#..#", "#...#"}), "lv/bad.lev:4: a cave row is longer than the first row (5)"},
      {"# comment\nmap=\"###\" \"#.##\"\n", "lv/bad.lev:2: a cave row is longer than the first row (4)"},
      {"map=" + std::string(63, '.') + "\n", "lv/bad.lev:1: a cave row is longer than 62 cells (63)"},
      {"map=#.\\u00e9#\n", "lv/bad.lev:1: a cave character is not ASCII: code (233)"},
      {"\n\nmap=#.\xe9#\n", "lv/bad.lev:3: a cave character is not ASCII: code (233)"},
      {"map=.\n" + mapEntry({"..", "..", "..."}), "lv/bad.lev:4: a cave row is longer than the first row (3)"},
      {"map=..\\n..\\n\\\n  ...\n", "lv/bad.lev:2: a cave row is longer than the first row (3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.file), c.message) << c.file;
  std::string tall = "map=";
  for (int row = 0; row < 63; row++) tall += "\"..\"\\\n";
  EXPECT_EQ(loadError(tall + "\n"), "lv/bad.lev:63: the cave has more than 62 rows");
  // Exactly 62 rows of 62 cells must still load. Here a closing quote alone separates the rows.
  std::string largest = "map=";
  for (int row = 0; row < 62; row++) largest += std::string(62, '.') + "\"";
  EXPECT_EQ(loadError(largest), "no error");
}

TEST(CaveText, ErrorsWithoutAFileLine) {
  kavrel_Level* level = levelOn(archive({}));
  try {
    // Without a file the message begins with "cave" in place of the path and line.
    level->parseCave(str("..\n...\n"));
    FAIL();
  } catch (java_io_IOException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "cave: a cave row is longer than the first row (3)");
  }
}

// The three starts are at (2, 2), (2, 4) and (3, 3). Forty seeds must between them pick each one
// at least once.
TEST(CaveStart, ExactlyOneStartSurvivesChosenByTheGenerator) {
  std::string file = mapEntry({"#####", "#s.s#", "#.s.#", "#####"});
  std::set<jint> chosen;
  for (jlong seed = 1; seed <= 40; seed++) {
    kavrel_Level* level = startedLevel(file, seed);
    ASSERT_EQ(kavrel_Level::countElement(C::start, level->cells, level->sizeWord), 1);
    jint kept = kavrel_Level::findElement(level->cells, level->sizeWord, C::start, 0);
    // A second level with the same seed must keep the same start.
    EXPECT_EQ(kept, kavrel_Level::findElement(startedLevel(file, seed)->cells, level->sizeWord, C::start, 0));
    chosen.insert(kept);
    // A start that was not chosen turns empty and is marked for redrawing; the chosen one stays as
    // it was.
    EXPECT_EQ(level->cells->data[kavrel_Level::cellIndex(2, 2)] & 0x7F,
              kept == kavrel_Level::cellIndex(2, 2) ? C::start : C::empty | C::redrawBit);
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST(CaveStart, ExtraTimeBecomesGroundWithoutATimeLimit) {
  auto* info = jnew<kavrel_PlayerInfo>();
  info->noTimeLimit = true;
  // The player's info has to carry noTimeLimit before the level starts, since the start replaces
  // the 't' cell.
  kavrel_Level* level = levelOn(archive({{"t.lev", "map=#t#d\n"}}), info);
  level->loadLevel("t.lev"_j);
  level->start();
  EXPECT_EQ(level->cells->data[kavrel_Level::cellIndex(1, 2)] & 0x7F, C::ground | C::redrawBit);
  // The mask keeps the element and the pick-up kind in bits 24 to 27: 'd' is kind 2 and stays a
  // pick-up.
  EXPECT_EQ(level->cells->data[kavrel_Level::cellIndex(1, 4)] & 0x0F00001F, C::pickup | 2 << 24);
  EXPECT_EQ(info->get(kavrel_PlayerInfo::time), -1);
  EXPECT_EQ(level->startState, 1);
  EXPECT_EQ(level->startDelay, 18);
}

TEST(CaveStart, GroundEdgesFollowTheirNeighbours) {
  kavrel_Level* level = startedLevel(mapEntry({"#####", "# . #", "#   #", "#....", "#...."}));
  // The flags fill the top byte, so the word is made unsigned before the shift; a signed shift
  // would turn 0xFF into -1. The low four flags are the sides (1 left, 2 right, 4 above, 8 below),
  // the high four the corners.
  auto edges = [&](jint row, jint column) { return jint(uint32_t(level->cells->data[kavrel_Level::cellIndex(row, column)]) >> 24); };
  EXPECT_EQ(edges(2, 3), 0xFF);  // a lone ground cell: every side and corner
  // Wall on the left and up-left, and the cave's bottom edge below.
  EXPECT_EQ(edges(5, 2), 0x01 | 0x10 | 0x08 | 0x40 | 0x80);
  EXPECT_EQ(edges(4, 3) & 0x04, 0x04);  // empty above
  EXPECT_EQ(edges(5, 3) & 0x0F, 0x08);  // only the cave's bottom edge below
  EXPECT_EQ(edges(4, 5) & 0x02, 0);     // the right border gives no edge
}

TEST(CaveStart, SameFileLoadedAgainReadsItsSettingsAfresh) {
  kavrel_Level* level = levelOn(archive({{"t.lev", "levelTime=50\nreverseGravity=true\nmap=#S#\n"}}));
  level->loadLevel("t.lev"_j);
  EXPECT_EQ(level->settings->levelTime, 50);
  // Same name, other content: a setting kept from the first load would show as 50 or true instead
  // of the defaults.
  level->resources = archive({{"t.lev", "map=#S#\n"}});
  level->loadLevel("t.lev"_j);
  EXPECT_EQ(level->settings->levelTime, 120);
  EXPECT_FALSE(level->settings->reverseGravity);
}

// ---- hint-animation rows ----------------------------------------------------

TEST(RichRows, RoundTripAndWords) {
  std::string text = "1o$3!&2os3&5s^3x2$1<XS&1*t.";
  jint size = kavrel_Level::makeSize(2, 6);
  kavrel_Level* level = levelOn(archive({}));
  jintArray* cells = jNewArray<jint>(kavrel_Level::gridSize);
  // Reading stops after the 12 cells of a 2 by 6 cave, so the result is the index where "rest"
  // begins. Cell (1, 5), for example, is the four characters "3&5s".
  jint end = level->parseRichRows(cells, str(text + "rest"), 0, size);
  EXPECT_EQ(end, jint(text.size()));
  // With no grid to fill, the text is still read and its end returned.
  EXPECT_EQ(level->parseRichRows(nullptr, str(text), 0, size), end);
  EXPECT_EQ(richText(cells, size), text);
  auto at = [&](jint row, jint column) { return cells->data[kavrel_Level::cellIndex(row, column)]; };
  EXPECT_EQ(at(1, 1), C::stone | 0x20 | 1 << 8);
  EXPECT_EQ(at(1, 2), C::detonator | 3 * 0x70000);
  EXPECT_EQ(at(1, 4) & 0x0FFFFFFF, C::player | C::mirrorBit);                   // 's' faces right
  EXPECT_EQ(at(1, 5), C::player | C::mirrorBit | 5 << 24 | 3 << 8);             // a state drops bit 5
  EXPECT_EQ(at(1, 6), C::boom | 0x20 | 3 << 21);
  // Indices 0 to 64 are all of row 0 and cell (1, 0). Everything outside the cave is wall here,
  // whereas parseCave leaves zeros beyond its border.
  for (jint i = 0; i <= 64; i++) EXPECT_EQ(cells->data[i], C::cwall);
  EXPECT_EQ(at(1, 7), C::cwall);
  EXPECT_EQ(at(2, 0), C::cwall);
  for (jint i = kavrel_Level::cellIndex(3, 0); i < kavrel_Level::gridSize; i++) ASSERT_EQ(cells->data[i], C::cwall);
}

TEST(RichRows, BadTextIsAnError) {
  kavrel_Level* level = levelOn(archive({}));
  // For four cells: one cell too few, a "$" at the end of the text, a "$" without its digit, and a
  // character that is not ASCII.
  const char* bad[] = {"ooo", "oo$", "oo$go", "o\xe9oo"};
  for (const char* text : bad) {
    EXPECT_THROW(level->parseRichRows(nullptr, jStringFromAnsi(text, jint(strlen(text))), 0, kavrel_Level::makeSize(1, 4)),
                 java_io_IOException*)
        << text;
  }
  EXPECT_THROW(level->parseRichRows(nullptr, str("o"), 0, kavrel_Level::makeSize(63, 1)), java_io_IOException*);
}
