// The levels of the game's own data set: each loads and starts, and a level
// that asks for diamonds has a way in, a way out and the diamonds to open it,
// all within reach of the start without moving a single stone.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/kavrel/CaveFixture.h"

using namespace cavetest;
using C = kavrel_Cell;

namespace {

// Cells the player walks into without pushing or blowing anything up.
bool walkable(jint word) {
  switch (word & 0x1F) {
    case C::empty: case C::ground: case C::diamond: case C::hammer: case C::boot: case C::pickup:
    case C::exit: case C::start:
      return true;
    default:
      return false;
  }
}

// The cells reached from the start, a breadth-first walk over walkable cells.
std::vector<bool> reachable(kavrel_Level* level) {
  std::vector<bool> seen(kavrel_Level::gridSize);
  jint from = kavrel_Level::findElement(level->cells, level->sizeWord, C::start, 0);
  std::deque<jint> next{from};
  seen[size_t(from)] = true;
  while (!next.empty()) {
    jint at = next.front();
    next.pop_front();
    for (jint step : {-1, 1, -64, 64}) {
      jint to = at + step;
      if (seen[size_t(to)] || !kavrel_Level::isPlayable(to, level->sizeWord) || !walkable(level->cells->data[to])) continue;
      seen[size_t(to)] = true;
      next.push_back(to);
    }
  }
  return seen;
}

jint reachableCount(kavrel_Level* level, const std::vector<bool>& seen, jint element) {
  jint n = 0;
  for (jint i = 0; i < kavrel_Level::gridSize; i++)
    if (seen[size_t(i)] && (level->cells->data[i] & 0x1F) == element) n++;
  return n;
}

}  // namespace

TEST(ShippedLevels, EveryLevelStartsAndCanBeFinished) {
  std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / "../data/archive/kavrel/levels";
  int levels = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".lev") continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    kavrel_Level* level = levelOn(archive({{"l.lev", text.str()}}));
    level->loadLevel("l.lev"_j);
    level->start();
    levels++;
    jint needed = level->settings->levelDiamonds;
    if (needed == 0) continue;  // a backdrop, not a level to play
    SCOPED_TRACE(file.path().filename().string());
    EXPECT_EQ(kavrel_Level::countElement(C::start, level->cells, level->sizeWord), 1);
    std::vector<bool> seen = reachable(level);
    EXPECT_EQ(reachableCount(level, seen, C::exit), 1);
    EXPECT_GE(reachableCount(level, seen, C::diamond), needed);
  }
  EXPECT_GE(levels, 2);
}
