// The play field repaints only what changed in the cave. A played level
// shows, step after step, the same picture as a repaint of the whole view
// of the same moment: while the player digs (particles fly), while the
// camera glides after it, with HUD gadgets standing over the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/kavrel/Camera.h"
#include "game/kavrel/Cell.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/LevelItemGraphics.h"
#include "game/kavrel/Particles.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Screen.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetPanel.h"
#include "gui/Overlay.h"
#include "gui/look/Text.h"
#include "gui/OverlayHolder.h"
#include "platform/image/Image.h"
#include "tests/game/kavrel/CutSceneFixture.h"

namespace {

class test_RepaintedGame : public kavrel_Game {
  J_CLASS(test_RepaintedGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
  using kavrel_Game::redrawLevel;
  using kavrel_Game::stepLevel;
};

class test_RepaintedGameApp : public test_ShellApp {
  J_CLASS(test_RepaintedGameApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_RepaintedGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_RepaintedGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_RepaintedGameApp, test_ShellApp, nullptr)

namespace {

// Wider than the view, so the camera follows the player across; earth to
// dig (the "dig" particles), stones and diamonds that fall and roll,
// animated enemies and amoeba.
constexpr const char* cave =
    "graphicsFile=g.gfx\n"
    "levelTime=300\n"
    "amoebaSpeed=3\n"
    "map=\"s.....o.o..*...@..........o....\"\\\n"
    "    \"..oo..o*o....  ....>......*....\"\\\n"
    "    \"..*.....    .o..<.......o......\"\\\n"
    "    \"..o..+++....***.......+++......\"\\\n"
    "    \"...   ..o.o..   @.....o.o......\"\\\n"
    "    \"......g......o....e............\"\\\n"
    "    \"...............................\"\n";

struct Played {
  test_RepaintedGame* game;
  gui_GadgetContainerRoot* root;
};

// The shell's test layout with a play field as large as the view; the
// shell starts the episode's first level.
Played playedGame(const std::string& episode = "levels=l.lev\n", const std::string& texts = "",
                  const std::string& graphicsLines = "") {
  std::string layout = shell_test::fullLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  layout.replace(layout.find(shellRoot), shellRoot.size(),
                 shell_test::ansi(test_RepaintedGameApp::classRecord.getName()) + "gui");
  std::string smallField = "r:+400;t:<0;b:+300";
  layout.replace(layout.find(smallField), smallField.size(), "r:+600;t:<0;b:+600");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout + "%G=g\nkavrel.map=e.ep\n" + texts;
  shell_test::entries["e.ep"] = episode;
  for (const auto& [name, text] : drawtest::sheets(2)) shell_test::entries[name] = text;
  shell_test::entries["spark.png"] = drawtest::png(7, 7, drawtest::Pixels(49, 0xC0FFE080u));
  shell_test::entries["g.gfx"] +=
      "pfx.dig=spark.png;0.2-0.6,0.04-0.1,0.3-1;1/0,1;0.5-1/1-2;0,0+40/0,0+*60:0.2/;0,-30+20/0,10+10\n" +
      graphicsLines;
  shell_test::entries["l.lev"] = cave;
  cutscene_test::hostSheet();
  auto* app = jnew<test_RepaintedGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  static_cast<gui_GadgetPanel*>(component->root->findChildById(1))->openDialog(3, false);
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  return {static_cast<test_RepaintedGame*>(holder->primaryOverlay->target), component->root};
}

std::vector<jint> rootPicture(gui_GadgetContainerRoot* root) {
  jintArray* p = root->image->pixels;
  return std::vector<jint>(p->data, p->data + p->length);
}

// The share of the play field that the due repaints cover (1 or more: the
// whole of it).
double dueShare(Played p) {
  gui_Rect* field = p.game->host;
  int64_t covered = 0;
  for (jint i = 0; i < p.root->slotCount(0); i++) {
    gui_Rect* r = p.root->slotRectangle(0, i);
    covered += int64_t(r->x2 - r->x1) * (r->y2 - r->y1);
  }
  return double(covered) / (double(field->x2 - field->x1) * (field->y2 - field->y1));
}

std::string firstDifference(const std::vector<jint>& a, const std::vector<jint>& b, jint scan) {
  for (size_t i = 0; i < a.size(); i++)
    if (a[i] != b[i])
      return "first at (" + std::to_string(i % scan) + ", " + std::to_string(i / scan) + ")";
  return "none";
}

}  // namespace

TEST(PlayFieldRepaint, ShowsWhatAWholeRepaintShows) {
  withThrowablesReported([] {
    Played p = playedGame();
    test_RepaintedGame* game = p.game;
    game->playerInfo->newGame();
    game->demoInput = cavetest::str("7,12345,0r6d2R2l3d1u1r8w10d2r4D1l2r9d3r6u2w20l5w60");
    game->demoPos = game->demoRepeat = 0;
    game->beginLevel("l.lev"_j);
    game->redrawLevel();
    p.root->paintDue();
    int partial = 0, whole = 0, withParticles = 0, moving = 0, step = 1;
    for (; step <= 400; step++) {
      if (game->stepLevel(false)) break;
      double share = dueShare(p);
      if (share > 0 && share < 0.5) partial++;
      if (share >= 1) whole++;
      if (game->particles->head != nullptr) withParticles++;
      if (game->camera->moving) moving++;
      p.root->paintDue();
      if (step % 7 != 0) continue;
      std::vector<jint> shown = rootPicture(p.root);
      game->redrawLevel();
      p.root->paintDue();
      std::vector<jint> full = rootPicture(p.root);
      ASSERT_TRUE(shown == full) << "step " << step << ", camera at " << game->camera->x << ", "
                                 << firstDifference(shown, full, p.root->image->scan);
    }
    // The run saw what it is for: small repaints, whole ones while the
    // view scrolled, particles in flight.
    EXPECT_GT(step, 300);
    EXPECT_GT(partial, 100);
    EXPECT_GT(whole, 5);
    EXPECT_GT(moving, 5);
    EXPECT_GT(withParticles, 20);
  });
}

// The HUD's level name: a land level's file names its title; the backdrop
// and a demo's caves show the episode's text for them, else no name.
TEST(PlayFieldHud, ShowsALevelsTitleOrNoName) {
  struct Case {
    const char* episode;
    const char* texts;
    const char* shown;
  };
  const Case cases[] = {
      {"levels=l.lev\n", "", ""},
      {"levels=l.lev\n", "level.l=The Lively Cave\n", "The Lively Cave"},
      {"type=land\nlevels=l.lev\n", "", "l"},
      {"type=land\nlevels=l.lev\n", "level.l=The Lively Cave\n", "The Lively Cave"},
  };
  for (const Case& c : cases)
    withThrowablesReported([&] {
      Played p = playedGame(c.episode, c.texts);
      gui_Gadget* name = p.game->child(121);
      ASSERT_NE(name, nullptr);
      ASSERT_NE(name->text, nullptr);
      EXPECT_EQ(shell_test::ansi(name->text->getString()), c.shown) << c.episode << c.texts;
    });
}

// A picture is drawn again only when its frame changes: a still wall that
// the graphics file marks as looping (as a theme's one-frame pictures are)
// costs nothing step after step, the two-frame diamond only every other
// step; the pick-ups and the super diamond, outside the animated mask, go
// on animating all the same.
TEST(PlayFieldRepaint, RedrawsAPictureOnlyWhenItsFrameChanges) {
  withThrowablesReported([] {
    int wallRow = 0;
    while (drawtest::sheetSlots()[size_t(wallRow)] != "wall") wallRow++;
    Played p = playedGame("levels=l.lev\n", "",
                          "wall=0,sprites.png,0," + std::to_string(wallRow) + ",1,1,1,1,1,1,true\n");
    p.game->playerInfo->newGame();
    p.game->beginLevel("l.lev"_j);
    kavrel_Level* level = p.game->level;
    kavrel_Level_ItemGraphics* wall = level->graphicsAt(kavrel_Cell::wall);
    ASSERT_TRUE(wall->loops && wall->frameCount == 1 && (level->animatedMask >> kavrel_Cell::wall) & 1);
    kavrel_Level_ItemGraphics* diamond = level->graphicsAt(kavrel_Cell::diamond);
    kavrel_Level_ItemGraphics* pickup = level->graphicsAt(kavrel_Level::pickupSlot + 2);
    kavrel_Level_ItemGraphics* superDiamond = level->graphicsAt(kavrel_Level::superDiamondSlot);
    int wallChanges = 0, diamondChanges = 0, pickupChanges = 0, superChanges = 0;
    for (int step = 0; step < 20; step++) {
      for (kavrel_Level_ItemGraphics* g : {wall, diamond, pickup, superDiamond}) g->changed = false;
      level->animateElements();
      wallChanges += wall->changed;
      diamondChanges += diamond->changed;
      pickupChanges += pickup->changed;
      superChanges += superDiamond->changed;
    }
    EXPECT_EQ(wallChanges, 0);
    EXPECT_EQ(diamondChanges, 10);  // two frames of two ticks each
    EXPECT_EQ(pickupChanges, 10);
    EXPECT_EQ(superChanges, 10);
  });
}

// A level that starts behind the fade to black (a won level's, a lost
// life's) fades in over the next steps, and the cave shows again.
TEST(PlayFieldRepaint, ALevelStartedBehindTheFadeFadesIn) {
  withThrowablesReported([] {
    Played p = playedGame();
    test_RepaintedGame* game = p.game;
    game->playerInfo->newGame();
    game->screen->fadeLevel = kavrel_Screen::fadeLevels;
    game->screen->fadeDirection = 0;
    game->beginLevel("l.lev"_j);
    EXPECT_EQ(game->screen->fadeDirection, -1);
    int steps = 0;
    for (; steps < 40 && game->screen->fadeLevel > 0; steps++) {
      game->stepLevel(false);
      p.root->paintDue();
    }
    EXPECT_EQ(game->screen->fadeLevel, 0);
    EXPECT_LE(steps, kavrel_Screen::fadeLevels);
    std::vector<jint> shown = rootPicture(p.root);
    game->redrawLevel();
    p.root->paintDue();
    EXPECT_TRUE(shown == rootPicture(p.root)) << firstDifference(shown, rootPicture(p.root), p.root->image->scan);
    // Without a fade nothing fades.
    game->beginLevel("l.lev"_j);
    EXPECT_EQ(game->screen->fadeDirection, 0);
    EXPECT_EQ(game->screen->fadeLevel, 0);
  });
}

// A warp's quarter turn: no cave step runs while the cave turns, yet each
// drawn step of the turn shows its picture, the whole play field again.
TEST(PlayFieldRepaint, EachStepOfATurnIsShown) {
  withThrowablesReported([] {
    Played p = playedGame();
    test_RepaintedGame* game = p.game;
    game->playerInfo->newGame();
    game->beginLevel("l.lev"_j);
    game->redrawLevel();
    p.root->paintDue();
    game->level->rotation = 16;
    std::vector<jint> before = rootPicture(p.root);
    int shown = 0, changed = 0;
    for (int step = 0; step < 40 && game->level->rotation != 0; step++) {
      game->stepLevel(false);
      if (game->level->rotation == 0) break;
      if (dueShare(p) >= 1) shown++;
      p.root->paintDue();
      std::vector<jint> now = rootPicture(p.root);
      if (now != before) changed++;
      before = now;
    }
    EXPECT_EQ(game->level->rotation, 0);
    EXPECT_GE(shown, 14);
    EXPECT_GE(changed, 14);
  });
}
