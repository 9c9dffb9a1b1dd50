// A shipped level played through the game itself, drawn, with sprites,
// particles, a camera and sounds, ends as the headless cave runner ends it:
// the same outcome at the same step, the same score and the same cells.
// Whatever is drawn, the same seed and input give the same cave.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "game/kavrel/Camera.h"
#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Screen.h"
#include "game/kavrel/Sounds.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "tests/game/kavrel/DrawingFixture.h"
#include "tests/game/kavrel/GameShellFixture.h"

namespace {

// The game with the cave steps open to the test.
class test_PlayedGame : public kavrel_Game {
  J_CLASS(test_PlayedGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
  using kavrel_Game::gameAudio;
  using kavrel_Game::stopGameSounds;
  using kavrel_Game::resumeRunningLevel;
  using kavrel_Game::stepLevel;
  using kavrel_Game::writeRunningLevel;
};

class test_PlayedGameApp : public test_ShellApp {
  J_CLASS(test_PlayedGameApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_PlayedGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_PlayedGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_PlayedGameApp, test_ShellApp, nullptr)

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A solution file without its comment lines, blanks and line ends.
std::string solutionInput(const std::string& text) {
  std::string input;
  bool comment = false, lineStart = true;
  for (char c : text) {
    if (lineStart && c == '#') comment = true;
    lineStart = c == '\n';
    if (lineStart) comment = false;
    if (!comment && c != '\n' && c != '\r' && c != ' ' && c != '\t') input += c;
  }
  return input;
}

// The archive of the play field's layout, test sprites (animated), a
// particle effect and the level as l.lev drawn with them.
void drawnLevel(const std::string& levelText) {
  // The layout's root section is named after the application's class.
  std::string layout = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  layout.replace(layout.find(shellRoot), shellRoot.size(),
                 shell_test::ansi(test_PlayedGameApp::classRecord.getName()) + "gui");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout;
  for (const auto& [name, text] : drawtest::sheets(2)) shell_test::entries[name] = text;
  shell_test::entries["spark.png"] = drawtest::png(7, 7, drawtest::Pixels(49, 0xC0FFE080u));
  shell_test::entries["g.gfx"] +=
      "pfx.dig=spark.png;0.2-0.6,0.04-0.1,0.3-1;1/0,1;0.5-1/1-2;0,0+40/0,0+*60:0.2/;0,-30+20/0,10+10\n";
  // The level's own theme would choose the theme's graphics file over the
  // test's sheets.
  std::string plain;
  std::istringstream lines(levelText);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("theme=", 0) != 0) plain += line + "\n";
  shell_test::entries["l.lev"] = "graphicsFile=g.gfx\n" + plain;
}

// The game of a play field over that archive.
test_PlayedGame* playedGame() {
  auto* app = jnew<test_PlayedGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  return static_cast<test_PlayedGame*>(holder->primaryOverlay->target);
}

void startDemo(test_PlayedGame* game, const std::string& input) {
  game->playerInfo->newGame();
  game->demoInput = cavetest::str(input);
  game->demoPos = game->demoRepeat = 0;
  game->beginLevel("l.lev"_j);
}

struct Ending {
  jint outcome, steps, score;
  jlong hash;
};

constexpr jint maxSteps = 20000;

// The level's end as the game's own step judges it.
jint outcomeOf(kavrel_Level* level, kavrel_Player* player) {
  if (level->done > 0 && player->lastDeath == kavrel_Player::notDead) return kavrel_CaveRun::completed;
  if (level->done == -1) return kavrel_CaveRun::skipped;
  if (player->lastDeath == kavrel_Player::timeRanOut) return kavrel_CaveRun::outOfTime;
  return level->done != 0 || level->restartCountdown > 0 ? kavrel_CaveRun::died : kavrel_CaveRun::running;
}

Ending headless(rt_Resources* resources, const std::string& input) {
  auto* run = jnew<kavrel_CaveRun>(resources, "l.lev"_j);
  run->begin(cavetest::str(input));
  // Run on to the level's own end, as the game does.
  while (run->level->done == 0 && run->steps < maxSteps) run->step(1);
  return {outcomeOf(run->level, run->player), run->steps, run->info->get(kavrel_PlayerInfo::score), run->gridHash()};
}

Ending played(test_PlayedGame* game, const std::string& input) {
  startDemo(game, input);
  jint steps = 0;
  while (steps < maxSteps) {
    steps++;
    if (game->stepLevel(false)) break;
  }
  return {outcomeOf(game->level, game->player), steps, game->playerInfo->get(kavrel_PlayerInfo::score),
          kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord)};
}

}  // namespace

TEST(PlayedGame, ASolutionPlayedAndDrawnEndsAsTheHeadlessRun) {
  std::filesystem::path folder = std::filesystem::path(TEST_DATA_DIR) / "../data/archive/kavrel/levels";
  int solved = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().extension() != ".sol") continue;
    std::filesystem::path levelPath = file.path();
    levelPath.replace_extension(".lev");
    SCOPED_TRACE(levelPath.filename().string());
    withThrowablesReported([&] {
      shell_test::entries.clear();
      drawnLevel(fileText(levelPath));
      // The input goes on waiting after the solution, so that both play
      // the exit's count-down to the level's end.
      std::string input = solutionInput(fileText(file.path())) + "w3000";
      test_PlayedGame* game = playedGame();
      Ending drawn = played(game, input);
      Ending alone = headless(game->resources, input);
      EXPECT_EQ(kavrel_CaveRun::nameOf(drawn.outcome), std::string("completed"));
      EXPECT_EQ(drawn.outcome, alone.outcome);
      EXPECT_EQ(drawn.steps, alone.steps);
      EXPECT_EQ(drawn.score, alone.score);
      EXPECT_EQ(drawn.hash, alone.hash);
      EXPECT_GT(drawn.score, 0);
      // It was drawn: particles ran, the camera and the view were used.
      EXPECT_GE(game->level->drawnX2, game->level->drawnX1);
      EXPECT_GT(game->particles->emittersMade, 0);
    });
    solved++;
  }
  EXPECT_GE(solved, 2);
}

// Amoeba, enemies and falling stones draw from the game's generator: each
// step of the drawn game matches the headless run's.
TEST(PlayedGame, ALivelyCaveDrawnMatchesTheHeadlessRunAtEveryStep) {
  withThrowablesReported([] {
    drawnLevel(
        "levelTime=300\n"
        "amoebaSpeed=3\n"
        "map=\"s.....o.o..*...@.......\"\\\n"
        "    \"..oo..o*o....  ....>..\"\\\n"
        "    \"..*.....    .o..<.....\"\\\n"
        "    \"..o..+++....***.......\"\\\n"
        "    \"...   ..o.o..   @.....\"\\\n"
        "    \"......g......o....e...\"\n");
    std::string input = "7,12345,0r6d2R2l3d1u1r8w10d2r4D1l2w20r5u2w400";
    test_PlayedGame* game = playedGame();
    startDemo(game, input);
    auto* run = jnew<kavrel_CaveRun>(game->resources, "l.lev"_j);
    run->begin(cavetest::str(input));
    jlong first = run->gridHash();
    // The headless run's input ends with a lost life; up to there both
    // play the same input.
    jint steps = 0;
    while (steps < 2000) {
      steps++;
      game->stepLevel(false);
      jint outcome = run->step(1);
      ASSERT_EQ(kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord), run->gridHash())
          << "step " << steps;
      ASSERT_EQ(game->playerInfo->get(kavrel_PlayerInfo::score), run->info->get(kavrel_PlayerInfo::score));
      if (outcome != kavrel_CaveRun::running) break;
    }
    EXPECT_GT(steps, 50);
    EXPECT_NE(run->gridHash(), first);
    EXPECT_GT(game->particles->emittersMade, 0);
  });
}

// A running level written into a saved game comes back as it was when the
// game starts that level again.
TEST(PlayedGame, ARunningLevelSavedResumesWhereItWas) {
  withThrowablesReported([] {
    drawnLevel("levelTime=300\nmap=\"s..o.*..\"\\\n    \"..o*....\"\\\n    \"...*..>.\"\n");
    test_PlayedGame* game = playedGame();
    startDemo(game, "1,2,0r2d1r3w200");
    for (jint i = 0; i < 40; i++) game->stepLevel(false);
    jlong saved = kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord);
    auto* bytes = jnew<java_io_ByteArrayOutputStream>(256);
    game->writeRunningLevel(jnew<java_io_DataOutputStream>(bytes));
    game->demoInput = nullptr;
    game->beginLevel("l.lev"_j);
    ASSERT_NE(kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord), saved);
    jbyteArray* record = bytes->toByteArray();
    game->resumeRunningLevel(
        jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(record, 0, record->length)));
    game->beginLevel("l.lev"_j);
    EXPECT_EQ(kavrel_CaveRun::gridHash(game->level->cells, game->level->sizeWord), saved);
  });
}

namespace {

// A mono 16-bit WAV at the engine's rate holding one value throughout.
std::string constantWav(int16_t value, uint32_t samples) {
  auto le = [](std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out += char((v >> (8 * i)) & 0xFF);
  };
  std::string wav = "RIFF";
  le(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);          // PCM
  le(wav, 1, 2);          // mono
  le(wav, 22050, 4);      // rate
  le(wav, 22050 * 2, 4);  // bytes a second
  le(wav, 2, 2);          // block
  le(wav, 16, 2);         // bits
  wav += "data";
  le(wav, samples * 2, 4);
  for (uint32_t i = 0; i < samples; i++) le(wav, uint16_t(value), 2);
  return wav;
}

// Stands in for the sound card: the test takes each buffer itself.
class test_CapturingDevice : public audio_AudioDevice {
  J_CLASS(test_CapturingDevice)
};

}  // namespace

J_DEFINE_CLASS(test_CapturingDevice, audio_AudioDevice, nullptr)

// What a played level asks of its sound set reaches the mixer's output:
// the background loop from the start to the end, the start sound, the
// diamonds' ambient sound while diamonds lie in the cave, and the sound of
// a collected diamond when the player takes one. Each sound holds one
// value, a power of 16, so that every output sample tells which of them
// sound in it (mixed at full gain, the mixer adds them exactly).
TEST(PlayedGame, ALevelsSoundsReachTheMixersOutput) {
  withThrowablesReported([] {
    drawnLevel("levelTime=300\nlevelDiamonds=3\nsoundsFile=t.snd\nmap=\"s*....\"\\\n    \"......\"\\\n    \"..*..*\"\n");
    shell_test::entries["t.snd"] =
        "background=-1,bg.wav\nstart=0,start.wav\ndiamonds=0,ambient.wav\ndiamondGet=0,get.wav\n";
    // Sound names are looked up under fx/.
    shell_test::entries["fx/bg.wav"] = constantWav(1, 500);
    shell_test::entries["fx/start.wav"] = constantWav(16, 300);
    shell_test::entries["fx/ambient.wav"] = constantWav(256, 300);
    shell_test::entries["fx/get.wav"] = constantWav(4096, 300);
    enum { background, start, ambient, collected, kinds };

    auto* device = jnew<test_CapturingDevice>();
    audio_AudioDevice::currentDevice = device;
    test_PlayedGame* game = playedGame();
    ASSERT_TRUE(game->gameAudio->open());
    // The player waits longer than the ambient's longest pause, then
    // takes the diamond beside it.
    const jint takeStep = 1600;
    startDemo(game, "1,2,0w" + std::to_string(takeStep) + "r1w200");

    std::array<jint, kinds> firstHeard{-1, -1, -1, -1}, lastHeard{-1, -1, -1, -1};
    jintArray* buffer = jNewArray<jint>(22050 / 25);
    jint steps = 0;
    for (; steps < takeStep + 150; steps++) {
      game->stepLevel(false);
      if (!device->mixAll(buffer)) continue;
      for (jint i = 0; i < buffer->length; i++)
        for (jint kind = 0; kind < kinds; kind++)
          if ((buffer->data[i] >> (4 * kind)) & 15) {
            if (firstHeard[kind] < 0) firstHeard[kind] = steps;
            lastHeard[kind] = steps;
          }
    }
    game->gameAudio->close();
    audio_AudioDevice::currentDevice = nullptr;

    EXPECT_GE(firstHeard[background], 0);
    EXPECT_LT(firstHeard[background], 50);  // once the start delay is over
    EXPECT_EQ(lastHeard[background], steps - 1);  // still looping
    EXPECT_GE(firstHeard[start], 0);
    EXPECT_LT(firstHeard[start], 200);
    EXPECT_GE(firstHeard[ambient], 0);
    EXPECT_LT(firstHeard[ambient], takeStep);
    EXPECT_GE(firstHeard[collected], takeStep);
    EXPECT_LT(firstHeard[collected], takeStep + 40);  // the start delay, then one step
  });
}

// The level's loop and the menu music share the game mixer's one music
// voice. A dialog over the running level holds the level's sounds, and the
// loop is there again once the dialogs close; over the menus the mixer
// plays, so that the menu music is heard there. (The values as above: 1
// the loop, 16 the menu music.)
TEST(PlayedGame, DialogsHoldTheLevelsLoopAndTheMenusPlayTheirMusic) {
  withThrowablesReported([] {
    drawnLevel("levelTime=300\nlevelDiamonds=1\nsoundsFile=t.snd\nmap=\"s....*\"\n");
    shell_test::entries["params"] += "kavrel.menu.music=menu.wav\n";
    shell_test::entries["t.snd"] = "background=-1,bg.wav\n";
    shell_test::entries["fx/bg.wav"] = constantWav(1, 500);
    shell_test::entries["fx/menu.wav"] = constantWav(16, 500);
    enum Heard { nothing = 0, loop = 1, menu = 2 };

    auto* device = jnew<test_CapturingDevice>();
    audio_AudioDevice::currentDevice = device;
    test_PlayedGame* game = playedGame();
    ASSERT_TRUE(game->gameAudio->open());
    jintArray* buffer = jNewArray<jint>(22050 / 25);
    auto heard = [&] {
      if (!device->mixAll(buffer)) return int(nothing);
      int which = nothing;
      for (jint i = 0; i < buffer->length; i++)
        which |= (buffer->data[i] & 15 ? loop : 0) | (buffer->data[i] >> 4 & 15 ? menu : 0);
      return which;
    };
    auto play = [&](int steps) {
      for (int i = 0; i < steps; i++) game->stepLevel(false);
    };

    startDemo(game, "1,2,0w2000");
    game->state = kavrel_Game::playing;
    play(100);
    EXPECT_EQ(heard(), loop);
    // The options over the level, then the game menu they go back to; a
    // second time too, once the menu music has been stopped on the way.
    for (int visit = 0; visit < 2; visit++) {
      game->showDialog(kavrel_Game::optionsDialogId, 0);
      EXPECT_EQ(heard(), nothing) << visit;
      game->showDialog(0, 0);
      EXPECT_EQ(game->dialogId, kavrel_Game::gameMenu);
      EXPECT_EQ(heard(), nothing) << visit;
      game->showDialog(0, 0);
      play(2);
      EXPECT_EQ(heard(), loop) << visit;
    }

    // The window going inactive opens the game menu; coming back leaves
    // the level held behind it.
    game->handleWindowEvent(206);
    EXPECT_EQ(game->dialogId, kavrel_Game::gameMenu);
    game->handleWindowEvent(205);
    EXPECT_EQ(heard(), nothing);
    // The environment's mixer, a cut-scene's, holds with the game's.
    EXPECT_TRUE(game->environment->audio->isPaused());
    game->showDialog(0, 0);
    play(2);
    EXPECT_EQ(heard(), loop);
    EXPECT_FALSE(game->environment->audio->isPaused());

    game->stopGameSounds();
    game->menuMode = true;
    game->showDialog(kavrel_Game::mainMenu, 1);
    EXPECT_EQ(heard(), menu);
    game->gameAudio->close();
    audio_AudioDevice::currentDevice = nullptr;
  });
}
