// The episodes of the game's own data set: every level they name has its
// recorded solution beside it, and the solution, replayed from the level
// start, ends with the level completed and with the figures it measured
// when it was made (score, exit step, seconds left, diamonds to spare). A demo episode's recorded entries
// are replayed as well, since those are what the menu plays. The output
// lists each episode with its level count, and each level whose solution
// needs more than 80 % of the level's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelSettings.h"
#include "game/kavrel/PlayerInfo.h"
#include "platform/Parameters.h"
#include "tests/game/kavrel/CaveFixture.h"

using namespace cavetest;
namespace fs = std::filesystem;

namespace {

const fs::path gameFolder = fs::path(ARCHIVE_SOURCE_DIR) / "kavrel";

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A solution file: '#' starts a comment line; the rest, without blanks and
// line ends, is the input.
std::string solutionInput(const std::string& file) {
  std::string input;
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '#') continue;
    for (char c : line)
      if (c != ' ' && c != '\t' && c != '\r') input += c;
  }
  return input;
}

std::string text(java_lang_String* s) { return s == nullptr ? "" : s->toAnsi(); }

std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> items;
  std::string item;
  for (char c : list + ",") {
    if (c != ',' && c != ';') {
      item += c;
      continue;
    }
    size_t from = item.find_first_not_of(" \t"), to = item.find_last_not_of(" \t");
    if (from != std::string::npos) items.push_back(item.substr(from, to - from + 1));
    item.clear();
  }
  return items;
}

struct Episode {
  std::string name;
  bool demo = false;
  std::vector<std::string> levels;  // paths below the game folder
  std::vector<std::string> demoInputs;  // demo episodes: the entry of each level, "" for level 0
};

Episode episodeOf(const fs::path& file) {
  Episode e;
  e.name = file.filename().string();
  rt_FileParameters* p = jnew<rt_FileParameters>(archive({{"e", fileText(file)}}), "e"_j);
  e.demo = text(p->get("type"_j)) == "demo";
  std::string path = text(p->get("levelPath"_j));
  if (path == "-") path.clear();
  const std::string folder = "kavrel/";
  for (const std::string& level : splitList(text(p->get("levels"_j)))) {
    std::string full = path + level;
    e.levels.push_back(full.rfind(folder, 0) == 0 ? full.substr(folder.size()) : full);
    std::string entry = text(p->get(str("demo." + std::to_string(e.levels.size() - 1))));
    e.demoInputs.push_back(entry.find(',') == std::string::npos ? "" : entry.substr(entry.find(',') + 1));
  }
  return e;
}

std::vector<Episode> shippedEpisodes() {
  std::vector<fs::path> files;
  for (const auto& file : fs::directory_iterator(gameFolder))
    if (file.path().filename().string().rfind("map.", 0) == 0) files.push_back(file.path());
  std::sort(files.begin(), files.end());
  std::vector<Episode> episodes;
  for (const fs::path& file : files) episodes.push_back(episodeOf(file));
  return episodes;
}

struct Replay {
  std::string outcome;
  jint levelTime, secondsLeft;
  std::string figures;  // as a solution's checks line writes them
};

// The figures of the solution file's "# checks:" line, blanks collapsed.
std::string checksOf(const std::string& file) {
  std::istringstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# checks:", 0) != 0) continue;
    std::istringstream words(line.substr(9));
    std::string figures, word;
    while (words >> word) figures += (figures.empty() ? "" : " ") + word;
    return figures;
  }
  return "";
}

Replay replay(const std::string& levelText, std::string input) {
  input.erase(0, input.find_first_not_of(" \t"));
  auto* run = jnew<kavrel_CaveRun>(archive({{"l.lev", levelText}}), "l.lev"_j);
  run->begin(str(input));
  jint outcome = run->run(25 * 60 * 30);
  std::string figures = "score=" + std::to_string(run->info->get(kavrel_PlayerInfo::score)) +
                        " exit-step=" + std::to_string(run->exitStep) +
                        " seconds-left=" + std::to_string(run->secondsLeftAtExit) +
                        " spare=" + std::to_string(run->diamondsToSpare);
  return {kavrel_CaveRun::nameOf(outcome), run->level->settings->levelTime, run->secondsLeftAtExit, figures};
}

// A throwable of the cave code fails the test with its text.
template <class Body>
void reported(Body body) {
  try {
    body();
  } catch (java_lang_Throwable* t) {
    ADD_FAILURE() << text(t->toString());
  }
}

}  // namespace

TEST(ShippedLevels, EveryLevelOfEveryEpisodeIsCompletedByItsSolution) {
  std::vector<Episode> episodes = shippedEpisodes();
  ASSERT_FALSE(episodes.empty());
  for (const Episode& episode : episodes) {
    printf("episode %s: %zu levels%s\n", episode.name.c_str(), episode.levels.size(),
           episode.demo ? " (level 0 the backdrop)" : "");
    for (size_t i = episode.demo ? 1 : 0; i < episode.levels.size(); i++) {
      const std::string& level = episode.levels[i];
      SCOPED_TRACE(episode.name + " level " + std::to_string(i) + ": " + level);
      fs::path levelFile = gameFolder / level, solutionFile = levelFile;
      solutionFile.replace_extension(".sol");
      ASSERT_TRUE(fs::exists(levelFile));
      if (!fs::exists(solutionFile)) {
        ADD_FAILURE() << level << " has no solution beside it";
        continue;
      }
      std::string levelText = fileText(levelFile);
      reported([&] {
        std::string solution = fileText(solutionFile);
        Replay played = replay(levelText, solutionInput(solution));
        EXPECT_EQ(played.outcome, "completed") << level << " is not completed by its solution";
        // The same end, not only an end: a rule change shows in the figures.
        EXPECT_EQ(played.figures, checksOf(solution)) << level << " ends otherwise than its solution measured";
        if (played.levelTime > 0 && (played.levelTime - played.secondsLeft) * 5 > played.levelTime * 4)
          printf("  %s: the solution needs %d of its %d seconds\n", level.c_str(),
                 played.levelTime - played.secondsLeft, played.levelTime);
        if (episode.demo) {
          EXPECT_EQ(replay(levelText, episode.demoInputs[i]).outcome, "completed")
              << level << ": the demo entry does not complete the level";
        }
      });
    }
  }
}

// The replay tells a solution that falls short from one that completes.
TEST(ShippedLevels, ASolutionCutShortIsNotCompleted) {
  std::string level = fileText(gameFolder / "levels/first-steps.lev");
  std::string input = solutionInput(fileText(gameFolder / "levels/first-steps.sol"));
  reported([&] {
    EXPECT_EQ(replay(level, input).outcome, "completed");
    EXPECT_EQ(replay(level, input.substr(0, input.size() - 4)).outcome, "ended");
  });
}
