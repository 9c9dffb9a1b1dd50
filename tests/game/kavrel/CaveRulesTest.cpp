// The cave rules as a table of small caves (rules.caves): each case is a
// cave before, settings, tools, input, a number of steps and the cave after,
// with the counters it should leave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/kavrel/CaveRules.h"

using namespace caverules;

namespace {

// One table entry as read, before any level exists. `line` is where its "==" heading stands,
// printed in the trace so that a failure leads back to the entry. With `steps` left at 0 the cave
// is compared as soon as it is set up.
struct Case {
  std::string name;
  int line = 0;
  std::vector<std::string> parameters;
  std::map<std::string, int> give;
  std::map<std::string, int> expect;
  std::string input;
  int steps = 0;
  bool fromStart = false;
  std::vector<std::string> before, after;
};

// A word without "=" counts as 1, so "alive time=20" gives alive 1 and time 20. A name given twice
// keeps its last value.
std::map<std::string, int> pairsOf(std::istringstream& in) {
  std::map<std::string, int> pairs;
  std::string item;
  while (in >> item) {
    size_t eq = item.find('=');
    pairs[item.substr(0, eq)] = eq == std::string::npos ? 1 : std::stoi(item.substr(eq + 1));
  }
  return pairs;
}

// The first word of a line decides where it goes. A line without a keyword is a cave row, kept
// whole: it joins `before` until "->" has been seen and `after` from then on.
std::vector<Case> readCases(const std::string& path) {
  std::ifstream in(path);
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  bool afterArrow = false;
  while (std::getline(in, line)) {
    number++;
    // Tested ahead of the keywords, so a cave row must not begin with "==", although "=" is a
    // glyph.
    if (line.rfind("==", 0) == 0) {
      cases.push_back(Case{});
      cases.back().name = line.substr(3);
      cases.back().line = number;
      afterArrow = false;
      continue;
    }
    if (cases.empty() || line.empty()) continue;  // before the first case: the description
    Case& c = cases.back();
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "set") {
      std::string p;
      while (words >> p) c.parameters.push_back(p);
    } else if (head == "give") {
      // A second give line replaces the first, and so does expect, while set lines add up.
      c.give = pairsOf(words);
    } else if (head == "expect") {
      c.expect = pairsOf(words);
    } else if (head == "input") {
      words >> c.input;
    } else if (head == "steps") {
      words >> c.steps;
    } else if (head == "from-start") {
      c.fromStart = true;
    } else if (head == "->") {
      afterArrow = true;
    } else {
      (afterArrow ? c.after : c.before).push_back(line);
    }
  }
  return cases;
}

// The -1 for an unlisted name sends valueOf on to the fields of the level and the player. Names
// after give have no such second place to look and must be listed here.
int counterNamed(const std::string& name) {
  static const std::map<std::string, int> names = {
      {"lives", I::lives}, {"time", I::time},   {"needed", I::diamonds}, {"score", I::score},
      {"bombs", I::bombs}, {"hammers", I::hammers}, {"boots", I::boots}, {"gems", I::superGems},
      {"double", I::doublePoints}};
  auto it = names.find(name);
  return it == names.end() ? -1 : it->second;
}

int valueOf(SmallCave& cave, const std::string& name) {
  int counter = counterNamed(name);
  if (counter >= 0) return cave.info->get(counter);
  kavrel_Level* level = cave.level;
  if (name == "alive") return cave.player->alive;
  if (name == "exit") return level->exitState;
  if (name == "done") return level->done;
  if (name == "restart") return level->restartCountdown;
  if (name == "detonating") return level->detonating;
  if (name == "amoeba") return level->amoebaCount;
  if (name == "reversed") return cave.player->reversed;
  if (name == "freeze") return level->freezeTimer;
  if (name == "rotation") return level->rotation;
  if (name == "diamondsAmbient") return level->diamondAmbientCount;
  if (name == "inCave") return cave.player->cell >= 0;
  if (name == "tool") return cave.info->tool();
  // An unknown name fails the test by itself, even where the case expects 0.
  ADD_FAILURE() << "unknown value " << name;
  return 0;
}

// Ends each row with a line break, as caveOf does, so the two texts compare directly.
std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

}  // namespace

TEST(CaveRules, EveryCaseOfTheTable) {
  std::vector<Case> cases = readCases(std::string(TEST_DATA_DIR) + "/game/kavrel/rules.caves");
  // A table that cannot be opened reads as no cases, and the loop below would then pass without
  // checking anything.
  ASSERT_GE(cases.size(), 40u);
  for (const Case& c : cases) {
    SCOPED_TRACE("rules.caves:" + std::to_string(c.line) + " " + c.name);
    std::vector<std::string> parameters = c.parameters;
    // Caves run without a time limit unless the case sets levelTime itself.
    if (std::none_of(parameters.begin(), parameters.end(), [](auto& p) { return p.rfind("levelTime", 0) == 0; }))
      parameters.push_back("levelTime=-1");
    SmallCave cave(levelFile(parameters, c.before), c.input, !c.fromStart);
    for (const auto& [name, value] : c.give) cave.info->set(counterNamed(name), value);
    cave.steps(c.steps);
    EXPECT_EQ(caveOf(cave.level), joined(c.after));
    for (const auto& [name, value] : c.expect) EXPECT_EQ(valueOf(cave, name), value) << name;
  }
}
