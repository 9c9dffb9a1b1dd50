// The cursor over the play field: what it shows for each cell around the
// player and tool, its pictures from the cursor file, and the fade-out
// while the keyboard steers.
#include <gtest/gtest.h>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Cell.h"
#include "game/kavrel/Cursor.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "platform/image/Image.h"
#include "tests/game/kavrel/CutSceneFixture.h"

namespace {

// Runs the cursor inside a whole game built from files in memory and checks the picture it hands
// to the root. cursorGame writes the layout, sheets, cave and cursor pictures, starts the
// component, takes the game out of the play field and begins a level with a spawned player. This
// subclass makes beginLevel callable from there, and the app below makes the component create it.
// Each check then moves the mouse or sends an event, and runs tick() where the cursor has to work
// out its code anew.
class test_CursorGame : public kavrel_Game {
  J_CLASS(test_CursorGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
};

class test_CursorGameApp : public test_ShellApp {
  J_CLASS(test_CursorGameApp)

public:
  // Ignores the class name it is asked for and answers with the test game. The cast is unchecked,
  // so the owner has to be an overlay.
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_CursorGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

// Supplies the class records; cursorGame reads the app's name from its record to patch the layout.
J_DEFINE_CLASS(test_CursorGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_CursorGameApp, test_ShellApp, nullptr)

namespace {

using I = kavrel_PlayerInfo;
using Cursor = kavrel_Cursor;

// Around the player (row 2, column 3): a diamond left, a stone right with
// room beyond it, an empty cell above, a cave wall below.
constexpr const char* cave =
    "graphicsFile=g.gfx\n"
    "levelTime=300\n"
    "map=\"     \"\\\n"
    "    \"#*So \"\\\n"
    "    \"  #  \"\n";
// Both count from 1 and name the S in the map. A cell index is row * 64 + column, here 131.
constexpr jint playerRow = 2, playerColumn = 3;

// Each named picture is as wide as its index in the name table plus 2; the
// foot is a strip of 13 frames 3 wide.
void cursorFiles() {
  std::string file;
  for (jint i = 0; i < Cursor::nameCount; i++) {
    java_lang_String* name = Cursor::nameAt(i);
    // The name table has gaps, and a gap gets neither a picture nor a line in the cursor file.
    if (name == nullptr) continue;
    std::string n = shell_test::ansi(name);
    // The width identifies the picture later on: index 4 is 6 wide, while the foot strip at index
    // 1 is 39.
    jint width = i == 1 ? 3 * Cursor::footFrameCount : i + 2;
    shell_test::entries["g/c" + std::to_string(i) + ".png"] =
        drawtest::png(width, 5, drawtest::Pixels(size_t(width * 5), 0xFF000000u | uint32_t(i)));
    file += n + "=g/c" + std::to_string(i) + ".png,|0,>0\n";
  }
  shell_test::entries["g/cursor.txt"] = file;
}

test_CursorGame* cursorGame() {
  std::string layout = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  // The layout holds the app's class name with "gui" after it, so it has to carry the name of the
  // app used here. If the old name were not found, replace would throw.
  layout.replace(layout.find(shellRoot), shellRoot.size(),
                 shell_test::ansi(test_CursorGameApp::classRecord.getName()) + "gui");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout + "%G=g\nkavrel.cursor.gfx=g/cursor.txt\n";
  for (const auto& [name, text] : drawtest::sheets(2)) shell_test::entries[name] = text;
  shell_test::entries["l.lev"] = cave;
  // Has to come after entries.clear() and before load(), which needs the files in place.
  cursorFiles();
  auto* app = jnew<test_CursorGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  // The overlay's target is the object createObject returned, so the cast to the test game holds.
  auto* game = static_cast<test_CursorGame*>(holder->primaryOverlay->target);
  game->playerInfo->newGame();
  game->beginLevel("l.lev"_j);
  kavrel_Level* level = game->level;
  level->startState = 0;
  game->player->spawn(kavrel_Level::findElement(level->cells, level->sizeWord, kavrel_Cell::player, 0));
  // With three of each, a no-form in the table comes from the cell pointed at and not from an
  // empty counter.
  for (jint counter : {I::bombs, I::hammers, I::boots}) game->playerInfo->set(counter, 3);
  return game;
}

// The mouse over the middle of cell (row, column).
void pointAt(test_CursorGame* game, jint row, jint column) {
  // Cells are 50 pixels wide and count from 1. With the camera at 0, row 2, column 3 gives x 125
  // and y 75.
  game->cursor->moveTo((column - 1) * 50 + 25 - game->camera->x, (row - 1) * 50 + 25 - game->camera->y);
}

}  // namespace

TEST(Cursor, ShowsWhatAClickWouldDo) {
  withThrowablesReported([] {
    test_CursorGame* game = cursorGame();
    ASSERT_EQ(game->player->cell, playerRow * 64 + playerColumn);
    Cursor* cursor = game->cursor;
    struct Case {
      const char* what;
      jint tool, dRow, dColumn;
      bool act;
      jint code;
      bool target;  // the cell a click would act on is set
    };
    // Codes from 16 up are foot frames, with the frame number in the bits above the low four:
    // walking left is 16, up-left 9 * 16 = 144.
    const jint foot = 16;
    for (const Case& k : std::vector<Case>{
             {"the player, no tool: the plain foot", I::noTool, 0, 0, false, 0, true},
             {"the player, a tool: its no-form", I::bombTool, 0, 0, false, I::bombTool + Cursor::noForm, false},
             {"walk left", I::noTool, 0, -1, false, 1 * foot, true},
             {"walk right", I::noTool, 0, 1, false, 2 * foot, true},
             {"walk up", I::noTool, -1, 0, false, 3 * foot, true},
             {"walk down, into the wall", I::noTool, 1, 0, false, 4 * foot, true},
             {"up-left, the horizontal step first", I::noTool, -1, -2, false, 9 * foot, true},
             {"down-left, the horizontal step first", I::noTool, 2, -1, false, 11 * foot, true},
             {"the hand on a diamond", I::hand, 0, -1, false, I::hand, true},
             {"the hand on a cave wall", I::hand, 1, 0, false, I::hand + Cursor::noForm, true},
             {"the hand in the player's column", I::hand, -1, 0, false, I::hand + Cursor::noForm, true},
             {"a bomb on an empty cell", I::bombTool, -1, 0, false, I::bombTool, true},
             {"a bomb on a diamond", I::bombTool, 0, -1, false, I::bombTool + Cursor::noForm, false},
             {"a bomb two cells off", I::bombTool, 0, 2, false, I::bombTool + Cursor::noForm, false},
             {"the hammer on a resting stone", I::hammerTool, 0, 1, false, I::hammerTool, true},
             {"the hammer on a diamond", I::hammerTool, 0, -1, false, I::hammerTool + Cursor::noForm, false},
             {"the boot on a stone with room beyond", I::bootTool, 0, 1, false, I::bootTool, true},
             {"the boot on a wall", I::bootTool, 1, 0, false, I::bootTool + Cursor::noForm, false},
             {"act held, a diamond: the hand", I::noTool, 0, -1, true, I::hand, true},
             {"act held, a stone: the hammer", I::noTool, 0, 1, true, I::hammerTool, true},
             {"act held, an empty cell: the bomb", I::noTool, -1, 0, true, I::bombTool, true},
         }) {
      SCOPED_TRACE(k.what);
      // Tool and input bits are set anew for each case, so nothing carries over from the one
      // before.
      game->playerInfo->selectTool(k.tool);
      game->inputBits = k.act ? kavrel_Game::act << kavrel_Game::heldShift : 0;
      pointAt(game, playerRow + k.dRow, playerColumn + k.dColumn);
      cursor->tick();
      EXPECT_EQ(cursor->code, k.code);
      // The root shows the picture of the code's name, or its foot frame.
      rt_image_Image* shown = game->environment->root->cursorImage;
      ASSERT_NE(shown, nullptr);
      if (k.code >= foot) {
        EXPECT_EQ(shown->width, 3);
        // The frames share one strip, so the frame shows in the offset: code 144 is frame 9 and
        // starts at 27.
        EXPECT_EQ(shown->offset, (k.code >> 4) * 3);
      } else {
        // The picture's index is the code plus 1 and its width the index plus 2, so code 5 would
        // be 8 wide. Code 0 is the plain foot, one frame of 3.
        EXPECT_EQ(shown->width, k.code == 0 ? 3 : k.code + 1 + 2);
      }
      // A refusing hand still keeps its target cell, while a refusing bomb, hammer or boot has
      // none.
      EXPECT_EQ(cursor->targetCell != 0, k.target);
    }
  });
}

// A direction key fades the cursor out over eleven steps; the mouse moving
// shows it fully at once; leaving the play field takes the sprite away.
TEST(Cursor, FadesOutWhileTheKeyboardSteers) {
  withThrowablesReported([] {
    test_CursorGame* game = cursorGame();
    gui_GadgetContainerRoot* root = game->environment->root;
    game->servedId = game->host->id;
    // The event numbers are those of Java's AWT: 504 the mouse entering, 503 moving, 505 leaving.
    game->mouseEvent(504, 0, 60, 60, 0);
    game->cursor->tick();
    ASSERT_NE(root->cursorImage, nullptr);
    EXPECT_EQ(root->cursorParam, 0);
    // Presses a direction key. The key stays down through the loop and is released before the
    // mouse moves.
    game->action(101, 1);
    std::vector<jint> params;
    for (int i = 0; i < 11; i++) {
      game->cursor->tick();
      params.push_back(root->cursorParam);
    }
    // The first step gives 232 and each later one takes off 24, down to 16 at the tenth. Another
    // 24 would go below 0, so the eleventh gives hidden and the drawing operation is dropped.
    EXPECT_EQ(params, (std::vector<jint>{232, 208, 184, 160, 136, 112, 88, 64, 40, 16, Cursor::hidden}));
    EXPECT_EQ(root->cursorOp, nullptr);
    game->action(101, 0);
    game->mouseEvent(503, 0, 70, 60, 0);
    // No tick() lies between the mouse event and this check: mouseEvent itself brings the cursor
    // back.
    EXPECT_EQ(root->cursorParam, 0);
    EXPECT_NE(root->cursorOp, nullptr);
    game->mouseEvent(505, 0, 70, 60, 0);
    EXPECT_EQ(root->cursorImage, nullptr);
    EXPECT_EQ(game->cursor->code, Cursor::noSprite);
  });
}
