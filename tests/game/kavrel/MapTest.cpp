// Episodes: the level list, super gems, demo choice, display names, what
// follows a level, the map part of a saved game, and faulty episode files.
#include "game/kavrel/Map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "gui/GadgetEnvironment.h"
#include "gui/VariableParameters.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/Parameters.h"
#include "tests/game/kavrel/CaveFixture.h"
#include "tests/runtime/TestText.h"

using namespace cavetest;
using M = kavrel_Map;
using P = kavrel_PlayerInfo;

namespace {

// The one cave text that Game stores under each of its six default level names. The tests tell
// levels apart by path, so their content can be the same.
const char* smallCave = "map=\"s.*e\"\n";

// A map over an archive, with an environment that holds the game's
// parameters and texts and, as its preferences, the user properties.
using Files = std::map<std::string, std::string>;

// A map wired to a level, sharing one PlayerInfo and one generator. The tests play no cave: they
// set level->done or the lives by hand and then ask the map what follows.
struct Game {
  rt_ZipResources* archive;
  rt_FileParameters* texts;
  rt_FileParameters* preferences;
  P* info;
  kavrel_Level* level;
  M* map;

  // The files come by value because the constructor adds the default levels to its own copy before
  // it builds the archive.
  explicit Game(Files files, jlong seed = 1) {
    // emplace leaves an entry that is already there, so a test can supply its own text for one of
    // these levels.
    for (const char* name : {"a.lev", "b.lev", "c.lev", "d.lev", "e.lev", "f.lev"})
      files.emplace(std::string("lv/") + name, smallCave);
    archive = cavetest::archive(files);
    texts = jnew<rt_FileParameters>();
    preferences = jnew<rt_FileParameters>();
    // Texts and preferences are two separate stores: the names of levels and episodes are looked
    // up in the first, the record of demo levels already shown is kept in the second.
    auto* environment = jnew<gui_GadgetEnvironment>(nullptr, archive, jnew<gui_VariableParameters>(texts));
    environment->preferences = preferences;
    info = jnew<P>();
    level = levelOn(archive, info, seed);
    map = jnew<M>(archive, info, level);
    // The environment must be attached before an episode is loaded, as the choice of a demo level
    // reads and writes its preferences.
    map->attach(nullptr, nullptr, environment);
    // With the level's generator in the map, the seed given to Game also fixes which demo level is
    // drawn.
    map->rnd = level->rnd;
    // The link back from level to map; loading a level takes settings such as levelTime from the
    // map's episode.
    level->map = map;
  }
  // One bit for each demo level shown in the current round: level k is bit k - 1, so 0b011 means
  // levels 1 and 2. A record not yet written reads as 0.
  jint demoLevels() { return preferences->getInt(M::demoLevelsKey(), 0); }
};

std::string landEpisode(const std::string& levels, const std::string& more = "") {
  return "levelPath=lv/\nlevels=" + levels + "\ntype=land\n" + more;
}

// An episode of n levels: a.lev as level 0, the backdrop, and b.lev for each of the n - 1 demo
// levels. Each of those needs its own demo.k entry, or loading fails.
std::string demoEpisode(int n) {
  std::string text = "levelPath=lv/\ntype=demo\nlevels=a.lev";
  for (int k = 1; k < n; k++) text += ",b.lev";
  text += "\n";
  for (int k = 1; k < n; k++) text += "demo." + std::to_string(k) + "=d" + std::to_string(k) + ", 0,7,0r" + "\n";
  return text;
}

// The map part of a saved game followed by a four-byte marker, which is why the expected lengths
// below end in "+ 4".
jbyteArray* saved(M* map) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(16);
  auto* out = jnew<java_io_DataOutputStream>(bytes);
  map->save(out);
  out->writeInt(0x5AFE);  // the rest of the saved game
  return bytes->toByteArray();
}

// Reads the map part; answers what follows it in the stream.
jint readBack(M* map, jbyteArray* bytes) {
  auto* in = jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(bytes, 0, bytes->length));
  // read() must take exactly the bytes of the map part. One byte too many or too few and the next
  // readInt() would not give the marker.
  map->read(in);
  return in->readInt();
}

// The states of the levels reached so far, as unsigned numbers: without the mask a skipped level
// would print as -1 and not as 255.
std::string states(M* map) {
  std::string s;
  for (jint i = 0; i < map->progressLength; i++) s += std::to_string(map->states->data[i] & 0xFF) + " ";
  return s;
}

}  // namespace

// gemCounts[j] is the number of super gem levels among the first j levels, with levels counted
// from 1. For "2,5" it steps to 1 at j = 2 and to 2 at j = 5.
TEST(Map, LandEpisodeListsItsLevelsAndSuperGems) {
  // The lists also try spaces, a semicolon as separator, a comma after the last number and an
  // empty value, which gives no gems at all.
  struct Case {
    const char* supergems;
    std::vector<jint> counts;
  } cases[] = {
      {"2,5", {0, 0, 1, 1, 1, 2, 2}},
      {" 1 ; 6 ", {0, 1, 1, 1, 1, 1, 2}},
      {"1,2,3,4,5,6,", {0, 1, 2, 3, 4, 5, 6}},
      {"", {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The level list mixes commas, semicolons and spaces too; the names must come out trimmed and
    // with levelPath in front.
    Game g(Files{{"e.map", landEpisode(" a.lev, b.lev;c.lev ,d.lev,e.lev,f.lev", std::string("supergems=") + c.supergems)}});
    g.map->loadEpisode("e.map"_j);
    ASSERT_TRUE(g.map->land);
    // Six levels need seven counts: one before each level and one for the end of the episode.
    ASSERT_EQ(g.map->gemCounts->length, 7);
    for (jint j = 0; j <= 6; j++) EXPECT_EQ(g.map->gemCounts->data[j], c.counts[size_t(j)]) << c.supergems << " " << j;
    EXPECT_EQ(ascii(g.map->levels->data[2]), "lv/c.lev");
    EXPECT_EQ(ascii(g.map->levelAt()), "lv/a.lev");
  }
}

TEST(Map, LevelsFollowEachOtherWithProgressSkipsAndGems) {
  Game g(Files{{"e.map", landEpisode("a.lev,b.lev,c.lev", "supergems=2")}});
  M* map = g.map;
  map->loadEpisode("e.map"_j);
  map->newGame();  // no saved game: from the first level
  EXPECT_EQ(g.info->get(P::lives), 5);

  ASSERT_NE(map->levelAt(), nullptr);
  // levelAt() has extended the progress to the level it returned, so that level has a state even
  // before it is finished.
  EXPECT_EQ(map->progressLength, 1);
  g.level->done = 70;  // completed at the exit's cell
  // levelDone() also moves the map on, so the next levelAt() gives b.lev.
  EXPECT_EQ(map->levelDone(), M::nextLevel);
  EXPECT_EQ(g.info->get(P::levels), 1);

  EXPECT_EQ(ascii(map->levelAt()), "lv/b.lev");
  // The gem belongs to level 2, which is the current one here, so it is not yet among those before
  // the level.
  EXPECT_EQ(map->gemsBeforeLevel(), 0);
  g.level->done = -1;  // skipped
  EXPECT_EQ(map->levelDone(), M::nextLevel);
  EXPECT_EQ(g.info->get(P::levels), 1);
  // The skip is stored as 255 and the level is not added to the player's count of levels, which
  // stays at 1.
  EXPECT_EQ(states(map), "1 255 ");

  EXPECT_EQ(ascii(map->levelAt()), "lv/c.lev");
  // Gems are counted by position in the episode: level 2 was skipped, yet its gem counts.
  EXPECT_EQ(map->gemsBeforeLevel(), 1);
  g.info->set(P::lives, 0);  // the last life is lost
  // With no life left the map stays where it is and the level's state remains 0, so the same level
  // can still be finished below once a life is given back.
  EXPECT_EQ(map->levelDone(), M::gameOver);
  EXPECT_EQ(map->current, 2);
  EXPECT_EQ(states(map), "1 255 0 ");
  EXPECT_EQ(g.info->get(P::levels), 1);

  g.info->set(P::lives, 1);
  g.level->done = 70;
  EXPECT_EQ(map->levelDone(), M::episodeDone);
  EXPECT_EQ(states(map), "1 255 1 ");
  EXPECT_EQ(g.info->get(P::superGems), 1);
  EXPECT_EQ(map->levelAt(), nullptr);  // past the end: the shell's end of the game

  // Playing a level again: a skip does not take the state of a level done.
  map->current = 0;
  // The progress covers all three levels while current is back at the first, so levelDone() meets
  // a state that is already 1.
  map->progressLength = 3;
  g.level->done = -1;
  map->levelDone();
  EXPECT_EQ(states(map), "1 255 1 ");
}

TEST(Map, ProgressRoundTripsThroughTheSavedGame) {
  Game g(Files{{"e.map", landEpisode("a.lev,b.lev,c.lev")}, {"short.map", landEpisode("a.lev,b.lev")},
          {"plain.map", "levels=lv/a.lev,lv/b.lev\n"}});
  M* map = g.map;
  map->loadEpisode("e.map"_j);
  map->current = 1;
  // The call is needed for its effect: it extends the progress to two levels, so both states set
  // below go into the record.
  map->levelAt();
  map->states->data[0] = jbyte(M::skipped);
  map->states->data[1] = jbyte(M::completed);
  jbyteArray* bytes = saved(map);
  // One byte for the current level, one for the number of states, two bytes of states and the four
  // of the marker: 8 in all.
  ASSERT_EQ(bytes->length, 2 + 2 + 4);
  EXPECT_EQ(bytes->data[0], 1);
  EXPECT_EQ(bytes->data[1], 2);
  EXPECT_EQ(bytes->data[2] & 0xFF, 255);
  EXPECT_EQ(bytes->data[3], 1);

  // A fresh game, so nothing but the bytes can carry the progress over. Its short.map has a single
  // level, one fewer than the record holds.
  Game other(Files{{"e.map", landEpisode("a.lev,b.lev,c.lev")}, {"short.map", landEpisode("a.lev")},
              {"plain.map", "levels=lv/a.lev,lv/b.lev\n"}});
  other.map->loadEpisode("e.map"_j);
  EXPECT_EQ(readBack(other.map, bytes), 0x5AFE);
  EXPECT_EQ(other.map->current, 1);
  EXPECT_EQ(states(other.map), "255 1 ");
  EXPECT_EQ(saved(other.map)->length, bytes->length);

  // A record longer than the episode is cut to it; the stream stays in step.
  other.map->loadEpisode("short.map"_j);
  EXPECT_EQ(readBack(other.map, bytes), 0x5AFE);
  EXPECT_EQ(other.map->progressLength, 1);
  EXPECT_EQ(states(other.map), "255 ");

  // A plain episode keeps no states, but the record is read past.
  other.map->loadEpisode("plain.map"_j);
  EXPECT_EQ(readBack(other.map, bytes), 0x5AFE);
  EXPECT_EQ(other.map->progressLength, 0);
  // The current level and a count of zero are still written, so the record of a plain episode has
  // the same two leading bytes.
  EXPECT_EQ(saved(other.map)->length, 2 + 4);
}

// With four levels, levels 1 to 3 are demos, and a round is three loads. Twelve loads make four
// rounds, enough to see what happens where one ends and the next begins.
TEST(Map, DemoShowsEveryLevelButTheFirstOncePerRound) {
  for (jlong seed : {1LL, 2LL, 99LL, 0x5DEECE66DLL, 0x123456789ABCLL, 0xFEDCBA987654LL}) {
    Game g(Files{{"demo.map", demoEpisode(4)}, {"plain.map", "levels=a.lev\n"}}, seed);
    std::vector<jint> shown;
    for (int load = 0; load < 12; load++) {
      g.map->loadEpisode("demo.map"_j);
      ASSERT_TRUE(g.map->demo);
      shown.push_back(g.map->current);
      EXPECT_GE(g.map->current, 1);
      EXPECT_LE(g.map->current, 3);
      // The end of a demo takes the map back to level 0 and out of demo mode, which leaves the
      // backdrop selected.
      EXPECT_EQ(g.map->levelDone(), M::demoDone);
      EXPECT_EQ(g.map->current, 0);
      EXPECT_FALSE(g.map->demo);
      // Selected again after its demo, the episode shows its backdrop.
      g.map->loadEpisode("demo.map"_j);
      EXPECT_FALSE(g.map->demo);
      EXPECT_EQ(g.map->current, 0);
      // The next pass expects a demo again, so the map must have left demo.map by then; loading it
      // straight after its own demo gives the backdrop, as just checked.
      g.map->loadEpisode("plain.map"_j);  // a game in between
    }
    EXPECT_EQ(std::set<jint>(shown.begin(), shown.begin() + 3), (std::set<jint>{1, 2, 3})) << seed;
    // A new round does not begin with the level that ended the last one.
    for (size_t i = 1; i < shown.size(); i++) EXPECT_NE(shown[i], shown[i - 1]) << seed;
  }
}

TEST(Map, DemoChoosesOnlyAmongTheLevelsNotShown) {
  // Levels 1 and 2 of 3 demo levels shown: whatever the generator draws,
  // only level 3 is left, and then the round starts over.
  for (jlong n = 1; n <= 64; n++) {
    // The product wraps in unsigned arithmetic, which is well defined, and the shift leaves 48
    // bits, so the seed is never negative as a jlong.
    jlong seed = jlong(uint64_t(n) * 0x9E3779B97F4A7C15ull >> 16);  // spread over all 48 bits
    Game g(Files{{"demo.map", demoEpisode(4)}}, seed);
    g.preferences->setInt(M::demoLevelsKey(), 0b011);
    g.map->loadEpisode("demo.map"_j);
    ASSERT_EQ(g.map->current, 3) << seed;
    // The full record 0b111 is not kept, nor is it cleared to 0: level 3 stays marked in the new
    // round, so it cannot be the first one drawn there.
    EXPECT_EQ(g.demoLevels(), 0b100);
  }
  // Every bit of a 32-level demo episode (31 demo levels) in use.
  Game big(Files{{"demo.map", demoEpisode(32)}, {"plain.map", "levels=a.lev\n"}});
  // The low 30 bits stand for levels 1 to 30, so only level 31 is left. Its bit is 0x40000000, the
  // highest below the sign bit of a jint.
  big.preferences->setInt(M::demoLevelsKey(), 0x3FFFFFFF);
  big.map->loadEpisode("demo.map"_j);
  EXPECT_EQ(big.map->current, 31);
  EXPECT_EQ(big.demoLevels(), 0x40000000);
  big.map->loadEpisode("plain.map"_j);
  big.map->loadEpisode("demo.map"_j);
  EXPECT_NE(big.map->current, 31);
  // One level: a plain episode, no demo.
  Game one(Files{{"demo.map", "type=demo\nlevels=lv/a.lev\n"}});
  one.map->loadEpisode("demo.map"_j);
  EXPECT_FALSE(one.map->demo);
  EXPECT_EQ(one.map->current, 0);
}

// In a demo.k entry the text before the first comma is a prefix, here d1 with the spaces trimmed,
// and the rest is the recorded input. While the demo plays, d1.levelTime is taken before
// levelTime.
TEST(Map, DemoLevelSeesItsPrefixFirst) {
  Game g(Files{{"demo.map", "levelPath=lv/\ntype=demo\nlevels=a.lev,b.lev\nlevelTime=50\nd1.levelTime=-1\n"
                       "demo.1= d1 , 0,7,0r3\n"}});
  g.map->loadEpisode("demo.map"_j);
  ASSERT_EQ(g.map->current, 1);
  java_lang_String* file = g.map->levelAt();
  EXPECT_EQ(ascii(file), "lv/b.lev");
  g.level->loadLevel(file);
  EXPECT_EQ(g.level->settings->levelTime, -1);
  EXPECT_EQ(ascii(M::demoInputOf(g.map->episode->get("demo.1"_j))), "0,7,0r3");
  // This ends the demo and returns to level 0, so the next load must no longer see the prefix.
  g.map->levelDone();
  g.level->loadLevel(g.map->levelAt());  // level 0, no demo: the plain key
  EXPECT_EQ(g.level->settings->levelTime, 50);
}

// A name loses levelPath if it starts with it, otherwise its directory, and then the .lev ending.
// If it begins with a closed bracket pair, only the text inside is kept. The result is looked up
// as "level." plus that stem: "[07] The Pit.lev" gives level.07. Without such a text the stem
// itself is shown.
TEST(Map, DisplayNames) {
  struct Case {
    const char* path;
    const char* file;
    const char* shown;
  } cases[] = {
      {"kavrel/levels/", "kavrel/levels/first-steps.lev", "First Steps"},  // from the text level.first-steps
      {"kavrel/levels/", "kavrel/levels/[07] The Pit.lev", "The Pit, again"},
      {"kavrel/levels/", "kavrel/levels/[08] Deep.lev", "08"},              // no text: the stem
      {"kavrel/levels/", "kavrel/levels/sub/x.lev", "sub/x"},
      {"kavrel/levels/", "other/dir/x.y.lev", "x.y"},
      {"kavrel/levels/", "a.b/c", "c"},
      {"kavrel/levels/", "kavrel/levels/[open.lev", "[open"},
      {"kavrel/levels/", "kavrel/levels/x]y[z.lev", "x]y[z"},
      {"-", "kavrel/levels/[07] The Pit.lev", "The Pit, again"},
      {"-", "plain", "plain"},
  };
  for (const Case& c : cases) {
    Game g(Files{});
    g.texts->set("level.first-steps"_j, "First Steps"_j);
    g.texts->set("level.07"_j, "The Pit, again"_j);
    // The path is set directly, with no episode loaded. "-" matches no file, so those cases take
    // the branch that cuts the directory.
    g.map->levelPath = str(c.path);
    EXPECT_EQ(ascii(g.map->displayName(str(c.file))), c.shown) << c.file;
  }
}

TEST(Map, SelectTakesTheModesEpisodeElseTheDefault) {
  Game g(Files{{"one.map", landEpisode("a.lev")}, {"dflt.map", "levels=lv/b.lev,lv/c.lev\n"}});
  g.texts->set("kavrel.map.1"_j, "one.map"_j);
  g.map->defaultEpisode = "dflt.map"_j;
  g.map->select(1);
  EXPECT_EQ(ascii(g.map->episodeFile), "one.map");
  EXPECT_TRUE(g.map->land);
  g.map->select(2);
  // There is no kavrel.map.2 text, so the default is loaded, but the mode's number is still
  // recorded.
  EXPECT_EQ(ascii(g.map->episodeFile), "dflt.map");
  EXPECT_EQ(g.map->episodeNumber, 2);
  EXPECT_FALSE(g.map->land);
  g.map->defaultEpisode = nullptr;
  // Errors are thrown as pointers to Java objects, so the expected type is the pointer.
  EXPECT_THROW(g.map->select(3), java_io_IOException*);
}

// The plain episode has four levels on purpose: index 3, left over from the demo, would be valid
// in it and would give f.lev instead of c.lev.
TEST(Map, AnotherEpisodeStartsAtItsFirstLevelEvenDuringADemo) {
  Game g(Files{{"demo.map", demoEpisode(4)}, {"plain.map", "levels=lv/c.lev,lv/d.lev,lv/e.lev,lv/f.lev\n"}});
  g.preferences->setInt(M::demoLevelsKey(), 0b011);
  g.map->loadEpisode("demo.map"_j);
  ASSERT_EQ(g.map->current, 3);
  g.map->loadEpisode("plain.map"_j);  // chosen from the menu while the demo plays
  EXPECT_FALSE(g.map->demo);
  EXPECT_EQ(ascii(g.map->levelAt()), "lv/c.lev");
}

TEST(Map, FaultyEpisodeFilesNameTheFileAndLine) {
  // 256 names, one over the limit. The saved record keeps the current level and the number of
  // states in one byte each.
  std::string many = "levels=lv/a.lev";
  for (int i = 1; i < 256; i++) many += ",lv/a.lev";
  // 33 levels, one over the limit. There are no demo entries either, so the expected message also
  // shows that the number of levels is checked before them.
  std::string demo33 = "type=demo\nlevels=lv/a.lev";
  for (int i = 1; i < 33; i++) demo33 += ",lv/b.lev";
  // The line is that of the faulty item, not of its key: comment lines, blank lines and continued
  // lines all count. Where the key itself is absent, the message names only the file.
  struct Case {
    std::string text, message;
  } cases[] = {
      {"type=land\n", "e.map: levels: the episode names no level"},
      {"# levels\ntype=land\nlevels=  \n", "e.map:3: levels: the episode names no level"},
      {"type=land\nlevels=a.lev,\\\n   ,c.lev\n", "e.map:3: levels: a level name is empty"},
      {many + "\n", "e.map:1: levels: an episode holds at most 255 levels"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=1,\\\n  x\n"), "e.map:5: supergems: \"x\" is not a level number from 1 to 3"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=4\n"), "e.map:4: supergems: \"4\" is not a level number from 1 to 3"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=0\n"), "e.map:4: supergems: \"0\" is not a level number"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=3,2\n"), "e.map:4: supergems: \"2\" does not come after 3"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=2,2\n"), "e.map:4: supergems: \"2\" does not come after 2"},
      {landEpisode("a.lev,b.lev,c.lev", "supergems=99999999999\n"), "e.map:4: supergems: \"99999999999\" is not"},
      {"type=demo\nlevels=lv/a.lev,lv/b.lev,lv/c.lev\ndemo.1=x,0,0,0\n", "e.map: demo.2: missing"},
      {"type=demo\nlevels=lv/a.lev,lv/b.lev\n\ndemo.1=x 0 0 0\n", "e.map:4: demo.1: no ',' between"},
      {demo33 + "\n", "e.map:2: levels: a demo episode holds at most 32 levels"},
  };
  for (const Case& c : cases) {
    Game g(Files{{"e.map", c.text}, {"good.map", landEpisode("a.lev")}});
    // A working episode is loaded first, so that anything left of it after the failure would show.
    g.map->loadEpisode("good.map"_j);
    try {
      g.map->loadEpisode("e.map"_j);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (java_io_IOException* e) {
      // Only the start of the message is compared, so a case may leave out its tail.
      EXPECT_EQ(ascii(e->getMessage()).substr(0, c.message.size()), c.message);
    }
    // Nothing of the failed file, nor of the one before, is left to play.
    EXPECT_EQ(g.map->episodeFile, nullptr);
    EXPECT_EQ(g.map->levelAt(), nullptr);
  }
  Game g(Files{});
  try {
    g.map->loadEpisode("missing.map"_j);
    ADD_FAILURE();
  } catch (java_lang_RuntimeException* e) {
    // A file that is not in the archive gives a RuntimeException, unlike a faulty file, which
    // gives an IOException.
    EXPECT_EQ(ascii(e->getMessage()), "RNF: missing.map");
  }
}

// The game's own episodes: every level they name is in the data set and
// loads with the episode behind it.
TEST(Map, ShippedEpisodesNameLevelsThatExist) {
  std::filesystem::path root = std::filesystem::path(TEST_DATA_DIR) / "../data/archive";
  std::map<std::string, std::string> files;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root / "kavrel")) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The keys are paths relative to the archive's root with forward slashes, the form in which
    // the episodes name their levels.
    files[std::filesystem::relative(file.path(), root).generic_string()] = text.str();
  }
  for (const char* name : {"kavrel/map.0", "kavrel/map.1"}) {
    SCOPED_TRACE(name);
    Game g(files);
    g.map->loadEpisode(str(name));
    EXPECT_EQ(g.map->demo, std::string(name) == "kavrel/map.0");
    EXPECT_EQ(g.map->land, std::string(name) == "kavrel/map.1");
    for (jint i = 0; i < g.map->levelCount(); i++) {
      g.map->current = i;
      // current is moved by hand, so demo must be set to match: in the demo episode each level
      // after the first is loaded as a demo, with its prefix, and level 0 as the plain backdrop.
      g.map->demo = g.map->demoView != nullptr && i > 0;
      java_lang_String* file = g.map->levelAt();
      ASSERT_NE(g.archive->getResource(file), nullptr) << ascii(file);
      g.level->loadLevel(file);
      // Starting is part of the check: a level that loads but throws on starting fails the test as
      // well.
      g.level->start();
    }
  }
}
