// Levels of the shipped episodes drawn with their theme's pictures half-way
// through their solutions, when stones are falling and enemies moving: the
// view is painted completely and a full redraw gives the same picture.
//
// With KAVREL_WRITE_SHOTS=<folder> each view is also stored there as
// level-<name>.png, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/kavrel/DemoInput.h"
#include "game/kavrel/Player.h"
#include "tests/game/kavrel/DrawingFixture.h"

using namespace drawtest;

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "missing " << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string solutionInput(const std::string& file) {
  std::string input;
  bool comment = false, lineStart = true;
  for (char c : file) {
    if (lineStart && c == '#') comment = true;
    lineStart = c == '\n';
    if (c == '\n') comment = false;
    if (!comment && c != ' ' && c != '\r' && c != '\n') input += c;
  }
  return input;
}

// The level in the theme its episode gives it, with its player fed by its
// solution.
Scene playedScene(const std::string& level, const std::string& theme) {
  std::map<std::string, std::string> files;
  std::string dir = std::string(GRAPHICS_DIR) + "/" + theme + "/";
  std::string graphics = "kavrel/gfx/" + theme + ".gfx";
  files[graphics] = fileText(dir + theme + ".gfx");
  for (const char* sheet : {"sprites", "ground", "empty", "glace"})
    files["kavrel/gfx/" + theme + "/" + sheet + ".png"] = fileText(dir + sheet + ".png");
  std::string path = std::string(ARCHIVE_SOURCE_DIR) + "/kavrel/levels/" + level;
  files["t.lev"] = fileText(path + ".lev") + "\ntheme=" + theme + "\n" + theme + ".graphicsFile=" + graphics + "\n";
  kavrel_Level* cave = cavetest::levelOn(cavetest::archive(files));
  auto* camera = jnew<kavrel_Camera>(cave);
  auto* screen = jnew<kavrel_Screen>(cave, camera);
  auto* info = jnew<kavrel_PlayerInfo>();
  info->newGame();
  cave->player = jnew<kavrel_Player>(cave, info);
  cave->player->rnd = cave->rnd;
  cave->loadLevel("t.lev"_j);
  auto* demo = jnew<kavrel_DemoInput>(cavetest::str(solutionInput(fileText(path + ".sol"))));
  cave->rnd->setSeed(demo->readSeed());
  cave->start();
  demo->readFastForward();
  cave->player->demo = demo;
  return {cave, camera, screen};
}

// The 600 x 600 view the player sees, or the cave where it is smaller.
int viewWidth(Scene s) { return std::min(kavrel_Screen::view, kavrel_Level::columnsOf(s.level->sizeWord) * 50); }
int viewHeight(Scene s) { return std::min(kavrel_Screen::view, kavrel_Level::rowsOf(s.level->sizeWord) * 50); }
Pixels view(Scene s) { return area(s, s.screen->viewLeft(), s.screen->viewTop(), viewWidth(s), viewHeight(s)); }

}  // namespace

TEST(LevelShots, LevelsDrawCompletelyHalfWayThroughTheirSolutions) {
  // One level of each chapter of the first episode, an expert level and a
  // date-mode level: the level, its theme and the step to draw.
  struct Shot {
    std::string level, theme;
    int steps;
  };
  const std::vector<Shot> shots = {
      {"land/Gems from Ashes", "land", 260}, {"land/Cascade", "land", 300}, {"land/Green Cellar", "land", 420},
      {"land/The Heart of the Hill", "land", 700}, {"expert/Last Light", "land", 900},
      {"date/Midwinter", "ice", 300}};
  for (const auto& [level, theme, steps] : shots) {
    SCOPED_TRACE(level);
    Scene s = playedScene(level, theme);
    for (int step = 0; step < steps; step++) {
      s.level->tick(0);
      ASSERT_TRUE(s.level->player->alive) << "the solution fails at step " << step;
    }
    fullRedraw(s);
    Pixels picture = view(s);
    int scribbled = 0;
    for (uint32_t p : picture) scribbled += p == 0x5A1234C7u;
    EXPECT_EQ(scribbled, 0);
    fullRedraw(s);
    EXPECT_EQ(picture, view(s));
    if (const char* folder = std::getenv("KAVREL_WRITE_SHOTS")) {
      for (uint32_t& p : picture) p |= 0xFF000000u;
      std::string name = level.substr(level.find('/') + 1);
      for (char& c : name) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
      std::ofstream(std::string(folder) + "/level-" + name + ".png", std::ios::binary)
          << png(viewWidth(s), viewHeight(s), picture);
    }
  }
}
