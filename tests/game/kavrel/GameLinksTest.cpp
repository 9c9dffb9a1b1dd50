// The shell's own links on the real game: the map's part of a saved game,
// and the player steered by the mouse over the play field.
#include <gtest/gtest.h>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Screen.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/game/kavrel/DrawingFixture.h"
#include "tests/game/kavrel/GameShellFixture.h"

namespace {

class test_LinkedGame : public kavrel_Game {
  J_CLASS(test_LinkedGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
  using kavrel_Game::readMapPart;
  using kavrel_Game::stepLevel;
  using kavrel_Game::writeMapPart;
};

class test_LinkedGameApp : public test_ShellApp {
  J_CLASS(test_LinkedGameApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_LinkedGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_LinkedGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_LinkedGameApp, test_ShellApp, nullptr)

namespace {

// A land episode of three levels, the first a cave of 6 x 4 cells with the
// player's start in its top-left corner.
test_LinkedGame* linkedGame() {
  std::string layout = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  layout.replace(layout.find(shellRoot), shellRoot.size(),
                 shell_test::ansi(test_LinkedGameApp::classRecord.getName()) + "gui");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout;
  for (const auto& [name, text] : drawtest::sheets(1)) shell_test::entries[name] = text;
  shell_test::entries["e.map"] = "type=land\nlevels=a.lev,b.lev,c.lev\n";
  shell_test::entries["a.lev"] = "graphicsFile=g.gfx\nmap=\"s.....\"\\\n\"......\"\\\n\"......\"\\\n\"....*e\"\n";
  auto* app = jnew<test_LinkedGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  return static_cast<test_LinkedGame*>(holder->primaryOverlay->target);
}

jbyteArray* mapPart(test_LinkedGame* game) {
  auto* bytes = jnew<java_io_ByteArrayOutputStream>(16);
  game->writeMapPart(jnew<java_io_DataOutputStream>(bytes));
  return bytes->toByteArray();
}

java_io_DataInputStream* reader(jbyteArray* bytes) {
  return jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(bytes, 0, bytes->length));
}

}  // namespace

TEST(GameLinks, TheMapsPartOfASaveKeepsPositionAndLevelStates) {
  withThrowablesReported([] {
    test_LinkedGame* game = linkedGame();
    kavrel_Map* map = game->map;
    map->loadEpisode("e.map"_j);
    map->current = 2;
    map->states->data[0] = 1;
    map->states->data[1] = jbyte(255);
    map->progressLength = 2;
    jbyteArray* saved = mapPart(game);
    ASSERT_EQ(saved->length, 4);
    EXPECT_EQ(saved->data[0], 2);
    EXPECT_EQ(saved->data[1], 2);

    map->loadEpisode("e.map"_j);  // the same episode: nothing is read again
    map->current = 0;
    map->states->data[0] = map->states->data[1] = 0;
    map->progressLength = 0;
    game->readMapPart(reader(saved), true);
    EXPECT_EQ(map->current, 2);
    EXPECT_EQ(map->progressLength, 2);
    EXPECT_EQ(map->states->data[0], 1);
    EXPECT_EQ(map->states->data[1], jbyte(255));

    // Only the position: the states stay as they are.
    map->current = 0;
    map->states->data[0] = 0;
    game->readMapPart(reader(saved), false);
    EXPECT_EQ(map->current, 2);
    EXPECT_EQ(map->states->data[0], 0);
  });
}

// The press goes where the cursor points: a walk to any cell without a
// tool, a tool used on a neighbour of the player, and with a tool but no
// cell it can work on, a stop.
TEST(GameLinks, ALeftPressAimsThePlayerAndTheReleaseStopsItsRepeat) {
  withThrowablesReported([] {
    test_LinkedGame* game = linkedGame();
    game->beginLevel("a.lev"_j);
    kavrel_Player* player = game->player;
    for (jint i = 0; i < 200 && player->cell <= 0; i++) game->stepLevel(false);
    ASSERT_GT(player->cell, 0);
    game->servedId = game->host->id;
    jint left = 0x10;
    // The play-field position of a cell's centre, as the cursor maps it.
    auto at = [&](jint cell, jint& x, jint& y) {
      x = (cell % kavrel_Level::rowStride - 1) * 50 + 25 - game->camera->x;
      y = (cell / kavrel_Level::rowStride - 1) * 50 + 25 - game->camera->y;
    };
    jint far = player->cell + 2 * kavrel_Level::rowStride + 3, beside = player->cell + 1;
    struct Case {
      jint tool, cell;
      jint target, repeat;
    };
    for (Case c : {Case{kavrel_PlayerInfo::noTool, far, far, 1}, Case{kavrel_PlayerInfo::hand, beside, beside, -1},
                   Case{kavrel_PlayerInfo::hand, far, 65535, 0}}) {
      game->playerInfo->selectTool(c.tool);
      player->mouseTarget = player->mouseRepeat = 0;
      jint x, y;
      at(c.cell, x, y);
      game->mouseEvent(501, left, x, y, 0);
      EXPECT_EQ(player->mouseTarget, c.target) << c.tool << " " << c.cell;
      if (c.target != 65535) {
        EXPECT_EQ(player->mouseTool, c.tool);
        EXPECT_EQ(player->mouseRepeat, c.repeat) << c.tool;
      }
      game->mouseEvent(502, left, x, y, 0);
      EXPECT_EQ(player->mouseRepeat, 0);
    }
  });
}
