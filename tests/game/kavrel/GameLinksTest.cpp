// The shell's own links on the real game: the map's part of a saved game,
// and the player steered by the mouse over the play field.
#include <gtest/gtest.h>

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

TEST(GameLinks, ALeftPressAimsThePlayerAndTheReleaseStopsItsRepeat) {
  withThrowablesReported([] {
    test_LinkedGame* game = linkedGame();
    game->beginLevel("a.lev"_j);
    kavrel_Player* player = game->player;
    game->servedId = game->host->id;
    jint left = 0x10;
    // The view's corner in level pixels; the cell at view (x, y).
    jint vx = game->screen->viewLeft(), vy = game->screen->viewTop();
    auto cellAt = [&](jint x, jint y) { return kavrel_Level::cellIndex((vy + y) / 50, (vx + x) / 50); };
    struct Case {
      jint tool, x, y;
      jint target, repeat;
    };
    jint inside = cellAt(175, 125);
    for (Case c : {Case{kavrel_PlayerInfo::noTool, 175, 125, inside, 1},
                   Case{kavrel_PlayerInfo::hand, 175, 125, inside, -1}}) {
      game->playerInfo->selectTool(c.tool);
      player->mouseTarget = player->mouseRepeat = 0;
      game->mouseEvent(501, left, c.x, c.y, 0);
      EXPECT_EQ(player->mouseTarget, c.target) << c.tool;
      EXPECT_EQ(player->mouseTool, c.tool);
      EXPECT_EQ(player->mouseRepeat, c.repeat) << c.tool;
      game->mouseEvent(502, left, c.x, c.y, 0);
      EXPECT_EQ(player->mouseRepeat, 0);
    }
    // Below the cave (its border is row 5): with a tool the player stops,
    // without one nothing changes.
    jint below = 50 * 6 - vy + 10;
    ASSERT_LT(below, kavrel_Screen::view);
    game->playerInfo->selectTool(kavrel_PlayerInfo::hand);
    player->mouseTarget = 77;
    game->mouseEvent(501, left, 100, below, 0);
    EXPECT_EQ(player->mouseTarget, 65535);
    game->playerInfo->selectTool(kavrel_PlayerInfo::noTool);
    player->mouseTarget = 77;
    game->mouseEvent(501, left, 100, below, 0);
    EXPECT_EQ(player->mouseTarget, 77);
  });
}
