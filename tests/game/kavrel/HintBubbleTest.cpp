// The hint bubble and its animation: the script's timing and commands, the
// turning miniature, the bubble's placing and its answers; and the hints in
// a played game: a trigger opens the bubble and holds the player, the hint
// settings and the hints seen go into the saved game, and a demo played
// with a running hint animation ends as the headless run does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"
#include "game/kavrel/Camera.h"
#include "game/kavrel/CaveRun.h"
#include "game/kavrel/Concepts.h"
#include "game/kavrel/Player.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "game/kavrel/SubPixel256.h"
#include "gui/GC.h"
#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Overlay.h"
#include "gui/OverlayHolder.h"
#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/image/Graphics.h"
#include "tests/game/kavrel/CaveFixture.h"
#include "tests/game/kavrel/GameShellFixture.h"

namespace {

using cavetest::str;

// ---- the animation alone -------------------------------------------------------------------

// An animation of inner size width x height on a small started cave.
kavrel_BubbleAnim* animation(jint width = 300, jint height = 200) {
  auto* anim = jnew<kavrel_BubbleAnim>(nullptr, 9, "anim"_j);
  anim->setBounds(0, 0, width, height);
  anim->inner->setBounds(0, 0, width, height);
  anim->makePictures(width, height);
  anim->level = cavetest::startedLevel("map=\"S....\"\n");
  return anim;
}

jcharArray* chars(const std::string& s) { return str(s)->toCharArray(); }

// The steps until done() holds (from the script's start), at most limit.
template <class Done>
int stepsUntil(kavrel_BubbleAnim* anim, Done done, int limit = 200) {
  for (int i = 1; i <= limit; i++) {
    anim->step();
    if (done()) return i;
  }
  return -1;
}

const std::string quietCave = "+++++" "+   +" "+   +" "+   +" "+++++";

TEST(BubbleAnim, TheScriptsTiming) {
  struct Case {
    const char* what;
    std::string script;
    int steps;  // until the gadget state becomes 1; -1 never
  } cases[] = {
      {"'w' 3 waits 21 steps", ":w3:A", 22},
      {"'w' 0 does not wait", ":w0:A", 1},
      {"a cave section pauses 7 steps", quietCave + ":A", 8},
      {"a short move goes on reading", ":P22:m1:A", 1},
      {"a move of 30 steps is waited for", ":c4:A", 32},
      {"'s' stops", ":s:A", -1},
      {"a skipped move lets the script go on", ":^:c4:A", 1},
      {"an unknown command is passed over", ":Q:A", 1},
  };
  for (const Case& k : cases) {
    kavrel_BubbleAnim* anim = animation();
    anim->start(chars(k.script));
    EXPECT_EQ(stepsUntil(anim, [&] { return anim->state == 1; }), k.steps) << k.what;
  }
}

// Without commands the cave section is read again every 7 steps.
TEST(BubbleAnim, ACaveSectionAloneLoopsWithAPauseOfSevenSteps) {
  kavrel_BubbleAnim* anim = animation();
  anim->start(chars(quietCave));
  jint cell = kavrel_Level::cellIndex(2, 2);
  anim->step();
  EXPECT_EQ(anim->cells->data[cell] & 0x1F, kavrel_Cell::empty);
  anim->cells->data[cell] = kavrel_Cell::wall;
  int reread = stepsUntil(anim, [&] { return (anim->cells->data[cell] & 0x1F) == kavrel_Cell::empty; });
  EXPECT_EQ(reread, 7);
  reread = stepsUntil(anim, [&] {
    anim->cells->data[cell] = anim->cells->data[cell] == kavrel_Cell::empty ? kavrel_Cell::wall : anim->cells->data[cell];
    return false;
  }, 3);
  EXPECT_EQ(reread, -1);
}

TEST(BubbleAnim, ThePointerCommands) {
  struct Case {
    std::string script;
    jint x, y;
    jboolean on;
  } cases[] = {
      {":P00:w9", 150 - 40, 100 - 40, false},
      {":P44:w9", 150 + 40, 100 + 40, false},
      {":^:P00:P44:w9", 150 + 40, 100 + 40, false},  // no reversed gravity: skipped
      {":v:P00:w9", 150 - 40, 100 - 40, false},
      {":P22:m1:w9", 150, 100, true},  // moving: the target is taken at the move's end
      {":P44:h:w9", 150, 200, false},
  };
  for (const Case& k : cases) {
    kavrel_BubbleAnim* anim = animation();
    anim->start(chars(k.script));
    anim->step();
    EXPECT_EQ(anim->pointerX, k.x) << k.script;
    EXPECT_EQ(anim->pointerY, k.y) << k.script;
    EXPECT_EQ(anim->pointerOn, k.on) << k.script;
  }
  kavrel_BubbleAnim* anim = animation();
  anim->start(chars(":c4:w9"));
  anim->step();
  EXPECT_EQ(anim->moveSteps, 30) << "100 pixels";
  for (int i = 0; i < 30; i++) anim->step();
  EXPECT_EQ(anim->pointerX, 150);
  EXPECT_EQ(anim->pointerY, 100);
  EXPECT_EQ(anim->moveSteps, 0);
}

TEST(BubbleAnim, StartingAndStopping) {
  kavrel_BubbleAnim* anim = animation();
  anim->start(chars(":A:F:i3:p2:w9"));
  anim->step();
  EXPECT_TRUE(anim->visible);
  EXPECT_EQ(anim->state, 1);
  EXPECT_TRUE(anim->large);
  EXPECT_EQ(anim->stillIndex, 3);
  EXPECT_EQ(anim->pointerFrame, 2);
  anim->command(gui_Gadget::CMD_SET_VALUE, 0, chars(":w9"));
  EXPECT_EQ(anim->state, 0);
  EXPECT_FALSE(anim->large);
  EXPECT_EQ(anim->stillIndex, -1);
  anim->command(gui_Gadget::CMD_SET_VALUE, 0, nullptr);
  EXPECT_FALSE(anim->visible);
  anim->start(chars(""));
  anim->step();
  EXPECT_EQ(anim->wait, -1) << "an empty script stops";
}

// The turn draws the old and the new picture centred in the gadget, its
// height deciding the row; when it ends nothing of the turned pictures
// stays outside the miniature's square.
TEST(BubbleAnim, ATurnIsCentredAndLeavesNoStalePixels) {
  kavrel_BubbleAnim* anim = animation(300, 200);
  anim->buffer->clear(jint(0xFF00C000u));
  anim->start(chars(":r:w9"));
  anim->step();
  ASSERT_NE(anim->rotation, 0);
  auto pixel = [&](jint x, jint y) { return anim->picture->pixels->data[y * anim->picture->scan + x] & 0xFFFFFF; };
  EXPECT_NE(pixel(150, 55), 0) << "the square spans rows 50 to 150";
  EXPECT_EQ(pixel(150, 10), 0);
  bool reachedOut = false;
  while (anim->rotation != 0) {
    reachedOut |= pixel(150, 35) != 0;
    anim->step();
  }
  EXPECT_TRUE(reachedOut) << "half-way the turned square reaches past its rows";
  anim->step();
  EXPECT_EQ(pixel(150, 35), 0);
  EXPECT_EQ(pixel(100, 10), 0);
  EXPECT_NE(pixel(150, 100), 0);
}

// Shrinking by more than 1.5 averages four source pixels; gentler scales
// blend neighbours bilinearly, so a pixel centre reproduces its source;
// both force alpha and stay inside the 250-pixel square at its edges.
TEST(BubbleAnim, TheMiniaturesScaler) {
  auto* source = jnew<rt_image_Image>(250, 250, 0);
  for (jint y = 0; y < 250; y++)
    for (jint x = 0; x < 250; x++) source->pixels->data[y * 250 + x] = (x & 1) ? 0x00C86400 : 0x00000000;
  auto* scaler = jnew<kavrel_SubPixel256>();
  auto* target = jnew<rt_image_Graphics>(jnew<rt_image_Image>(100, 100, 0));
  target->drawTransformed(source, 0, 0, 0.4, 0, 0, 0.4, 0, 0, 250, 250, scaler, 256);
  for (jint at : {0, 55, 99 * 100 + 99}) {
    jint p = target->pixels->data[at];
    EXPECT_EQ(uint32_t(p) >> 24, 0xFFu);
    EXPECT_NEAR((p >> 16) & 0xFF, 0x64, 1) << "half of 0xC8: one dark and one light column";
    EXPECT_NEAR((p >> 8) & 0xFF, 0x32, 1);
  }
  auto* same = jnew<rt_image_Graphics>(jnew<rt_image_Image>(250, 250, 0));
  same->drawTransformed(source, 0, 0, 1, 0, 0, 1, 0, 0, 250, 250, scaler, 256);
  for (jint x : {0, 1, 124, 249}) EXPECT_EQ(same->pixels->data[7 * 250 + x], source->pixels->data[7 * 250 + x] | jint(0xFF000000u)) << x;
}

TEST(BubbleAnim, TheDataCheckReadsAScript) {
  kavrel_Level* level = cavetest::startedLevel("map=\"S....\"\n");
  struct Case {
    std::string script;
    const char* fault;
  } cases[] = {
      {quietCave + ":w3" + quietCave + ":c4:=12o0:P40:iv:r:s", nullptr},
      {":w3", nullptr},
      {"+++", "ends inside the cave"},
      {quietCave + ":", "':' ends the script"},
      {":Q", "unknown command"},
      {":c9", "out of range"},
      {":=1", "lacks its arguments"},
  };
  for (const Case& k : cases) {
    java_lang_String* fault = kavrel_BubbleAnim::checkScript(level, chars(k.script));
    if (k.fault == nullptr) {
      EXPECT_EQ(fault, nullptr) << k.script << ": " << fault->toAnsi();
    } else {
      ASSERT_NE(fault, nullptr) << k.script;
      EXPECT_NE(std::string(fault->toAnsi()).find(k.fault), std::string::npos) << fault->toAnsi();
    }
  }
}

// ---- the bubble in a play field ------------------------------------------------------------

// The test layout with gadget 130 a hint bubble: body, four corner pieces,
// "more", a text and an animation.
std::string bubbleLayout() {
  std::string layout = shell_test::fullLayout({130});
  layout.replace(layout.find("ov.ctls="), 8, "ov.ctls=bubble=130,");
  layout +=
      "ov.bubble=class:BubbleHelp;l:<50;r:+300;t:<50;b:+140\n"
      "ov.bubble.ctls=b1=1,p2=2,p3=3,p4=4,p5=5,more=7,text=8,anim=9\n"
      "ov.bubble.b1=class:STATIC;l:<0;r:+300;t:<20;b:+100\n"
      "ov.bubble.p2=class:STATIC;l:<20;r:+20;t:<0;b:+20\n"
      "ov.bubble.p3=class:STATIC;l:<260;r:+20;t:<0;b:+20\n"
      "ov.bubble.p4=class:STATIC;l:<20;r:+20;t:<120;b:+20\n"
      "ov.bubble.p5=class:STATIC;l:<260;r:+20;t:<120;b:+20\n"
      "ov.bubble.more=class:BUTTON;l:<270;r:+20;t:<96;b:+20\n"
      "ov.bubble.text=class:LABEL;l:<130;r:+150;t:<30;b:+80\n"
      "ov.bubble.anim=class:BubbleAnim;l:<20;r:+100;t:<30;b:+80\n";
  return layout;
}

struct BubbleField {
  PlayField* field;
  kavrel_BubbleHelp* bubble;

  BubbleField() {
    shell_test::entries.clear();
    shell_test::entries["params"] = bubbleLayout();
    field = new PlayField();
    gui_Gadget* g = field->game->host->findChildById(130);
    bubble = g != nullptr && jInstanceOf(g, &kavrel_BubbleHelp::classRecord) ? static_cast<kavrel_BubbleHelp*>(g)
                                                                             : nullptr;
  }
  ~BubbleField() { delete field; }
};

TEST(HintBubble, TheLayoutsBubbleHasItsParts) {
  withThrowablesReported([] {
    BubbleField f;
    ASSERT_NE(f.bubble, nullptr);
    EXPECT_NE(f.bubble->body, nullptr);
    for (gui_Gadget* piece : *f.bubble->pieces) {
      ASSERT_NE(piece, nullptr);
      EXPECT_FALSE(piece->visible);
    }
    ASSERT_NE(f.bubble->anim, nullptr);
    EXPECT_EQ(f.bubble->contentHeight, 80);
    EXPECT_EQ(f.bubble->animOffset, 110);
    EXPECT_EQ(f.bubble->tipMargins->data[0], 20);
    EXPECT_EQ(f.bubble->tipMargins->data[1], 20);
    EXPECT_EQ(f.field->game->hints()->bubble, f.bubble);
  });
}

// Beside a point the arrow's inner edge lands on it: the top-left piece
// below a point with room, a bottom piece above one near the bottom, the
// right piece near the right edge.
TEST(HintBubble, BesideAPointTheArrowPointsAtIt) {
  withThrowablesReported([] {
    BubbleField f;
    ASSERT_NE(f.bubble, nullptr);
    kavrel_BubbleHelp* b = f.bubble;
    b->command(gui_Gadget::CMD_SET_VALUE, 0, chars(":w9"));
    struct Case {
      jint x, y, sides;
      jint arrow;  // piece index
      jboolean tipLeft;
    } cases[] = {
        {100, 60, 0, 0, true},
        {100, 280, 0, 2, true},
        {100, 60, 1 << 28, 0, true},  // above wanted but no room
        {380, 60, 1 << 13, 1, false},
    };
    for (const Case& k : cases) {
      b->command(gui_Gadget::CMD_SET_VALUE, sp_BubbleHelp::besideBit | sp_BubbleHelp::noFrameBit | k.y << 16 | k.x | k.sides,
                 "A hint."_j);
      SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
      ASSERT_EQ(b->arrow, b->pieces->data[k.arrow]);
      EXPECT_TRUE(b->arrow->visible);
      EXPECT_EQ(k.tipLeft ? b->arrow->inner->x1 : b->arrow->inner->x2, k.x);
      jboolean above = k.arrow >= 2;
      EXPECT_EQ(above ? b->arrow->inner->y2 - 1 : b->arrow->inner->y1, k.y);
      for (gui_Gadget* piece : *b->pieces) {
        if (piece != b->arrow) {
          EXPECT_FALSE(piece->visible);
        }
      }
    }
  });
}

TEST(HintBubble, ContentMoreAndTheAnswers) {
  withThrowablesReported([] {
    BubbleField f;
    ASSERT_NE(f.bubble, nullptr);
    kavrel_BubbleHelp* b = f.bubble;
    // A bubble without text shows the animation and keeps its room.
    b->command(gui_Gadget::CMD_SET_VALUE, 0, chars(":w9"));
    b->command(gui_Gadget::CMD_SET_VALUE, 100 | 100 << 16, ""_j);
    EXPECT_TRUE(b->anim->visible);
    EXPECT_GE((b->getContentSize() >> 16) & 0xFFFF, 80);
    EXPECT_GE(b->content->y2 - b->content->y1, 80);
    EXPECT_EQ(b->arrow, nullptr) << "placed at a point: no arrow";
    EXPECT_FALSE(b->more->visible);
    jint wide = b->x2 - b->x1;
    b->command(gui_Gadget::CMD_SET_VALUE, 0, nullptr);
    EXPECT_FALSE(b->anim->visible);
    EXPECT_EQ(b->x2 - b->x1, wide - b->animOffset) << "narrower by the animation's room";
    b->command(gui_Gadget::CMD_SET_VALUE, 0, chars(":w9"));
    EXPECT_EQ(b->x2 - b->x1, wide);
    b->command(gui_Gadget::CMD_SET_VALUE, jint(sp_BubbleHelp::moreBit) | 100 | 100 << 16, "More."_j);
    EXPECT_TRUE(b->more->visible);
  });
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped bubble's corner pieces (the layout "bubble", children 2-5)
// in the test bubble, with their pictures.
std::string withShippedPieces(std::string layout) {
  std::istringstream shipped(fileText(std::string(ARCHIVE_SOURCE_DIR) + "/bubble"));
  const char* names[] = {"tl", "tr", "bl", "br"};
  for (std::string line; std::getline(shipped, line);)
    for (int i = 0; i < 4; i++) {
      std::string key = std::string("hint.") + names[i] + "=";
      if (line.compare(0, key.size(), key) != 0) continue;
      std::string mine = "ov.bubble.p" + std::to_string(i + 2) + "=";
      size_t at = layout.find(mine);
      layout.replace(at, layout.find('\n', at) - at, mine + line.substr(key.size()));
      shell_test::entries[std::string("kavrel/gfx/ui/tail-") + names[i] + ".png"] =
          fileText(std::string(GRAPHICS_DIR) + "/ui/kavrel/gfx/ui/tail-" + names[i] + ".png");
    }
  return layout;
}

// How many pixels the gadget paints, on a transparent picture.
int paintedPixels(gui_Gadget* g) {
  auto* gc = jnew<gui_GC>(800, 600);
  g->paint(gc);
  rt_image_Image* image = gc->target;
  int count = 0;
  for (jint y = g->y1; y < g->y2; y++)
    for (jint x = g->x1; x < g->x2; x++)
      if ((uint32_t(image->pixels->data[image->offset + y * image->scan + x]) >> 24) != 0) count++;
  return count;
}

}  // namespace

// A bubble that points (state 1) shows its arrow's tail; one that stands at
// its default place pointing at nothing (state 0) shows none.
TEST(HintBubble, TheShippedTailsShowOnlyWhileTheBubblePoints) {
  withThrowablesReported([] {
    shell_test::entries.clear();
    std::string layout = withShippedPieces(bubbleLayout());
    shell_test::entries["params"] = layout;
    PlayField field;
    gui_Gadget* g = field.game->host->findChildById(130);
    ASSERT_NE(g, nullptr);
    auto* b = static_cast<kavrel_BubbleHelp*>(g);
    for (gui_Gadget* piece : *b->pieces) {
      SCOPED_TRACE(piece->id);
      piece->setVisible(true);
      b->setState(1);
      EXPECT_GT(paintedPixels(piece), 100);
      b->setState(0);
      EXPECT_EQ(paintedPixels(piece), 0);
    }
  });
}

namespace {

TEST(HintBubble, TheAppearAnimationTakesFiveHundredMillisecondsAndOpeningStopsIt) {
  withThrowablesReported([] {
    BubbleField f;
    ASSERT_NE(f.bubble, nullptr);
    kavrel_BubbleHelp* b = f.bubble;
    auto ticks = [&](int n) {
      for (int i = 0; i < n; i++) f.field->root->tick(false);  // 20 ms of the gadget clock each
    };
    b->open(f.field->game->host->holder, false);
    b->startAppear(25, 20);
    EXPECT_EQ(b->appearBlend(), 256 / 25);
    ticks(12);
    EXPECT_EQ(b->appearBlend(), 13 * 256 / 25);
    ticks(11);
    EXPECT_LT(b->appearBlend(), 256);
    ticks(2);
    EXPECT_EQ(b->appearBlend(), 256) << "after 500 ms";
    b->startAppear(25, 20);
    b->open(f.field->game->host->holder, false);
    EXPECT_EQ(b->appearStepMs, 0);
    EXPECT_EQ(b->appearBlend(), 256);
  });
}

// ---- the hints in a played game ------------------------------------------------------------

class test_HintGame : public kavrel_Game {
  J_CLASS(test_HintGame)

public:
  using kavrel_Game::kavrel_Game;
  using kavrel_Game::beginLevel;
  using kavrel_Game::stepLevel;
  using kavrel_Game::tickHint;
};

class test_HintGameApp : public test_ShellApp {
  J_CLASS(test_HintGameApp)

public:
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String*) override {
    return jnew<test_HintGame>(static_cast<gui_Overlay*>(owner));
  }
};

}  // namespace

J_DEFINE_CLASS(test_HintGame, kavrel_Game, nullptr)
J_DEFINE_CLASS(test_HintGameApp, test_ShellApp, nullptr)

namespace {

const char* const hintFile =
    "concept.names=ground,diamond\n"
    "concept.ground=Dig.\n"
    "concept.ground.anim=+++++" "+>  +" "+ o +" "+   +" "+++++" ":w1\n"
    "concept.diamond=Collect.\n";

// The game of a play field with the bubble layout, the hint file and the
// level l.lev with the given text.
test_HintGame* hintGame(const std::string& level) {
  std::string layout = bubbleLayout();
  std::string shellRoot = shell_test::ansi(test_ShellApp::classRecord.getName()) + "gui";
  layout.replace(layout.find(shellRoot), shellRoot.size(), shell_test::ansi(test_HintGameApp::classRecord.getName()) + "gui");
  shell_test::entries.clear();
  shell_test::entries["params"] = layout;
  shell_test::entries["kavrel/concepts"] = hintFile;
  shell_test::entries["l.lev"] = level;
  auto* app = jnew<test_HintGameApp>();
  rt_loader_LoaderApp::application = app;
  auto* component = jnew<kavrel_Component>(app, jnew<test_ShellResources>());
  component->load();
  component->start();
  auto* holder = static_cast<gui_OverlayHolder*>(component->root->findChildById(3));
  return static_cast<test_HintGame*>(holder->primaryOverlay->target);
}

const char* const hintLevel =
    "levelTime=300\n"
    "concepts=ground@3,1=<3,<1\n"
    "map=\"s..o.*..\"\\\n    \"..o*....\"\\\n    \"...*..>.\"\n";

// Steps the game as its tick does: the cave, then the hint.
void play(test_HintGame* game, int steps) {
  for (int i = 0; i < steps; i++) {
    game->stepLevel(false);
    game->tickHint(false);
  }
}

TEST(HintsInPlay, ATriggerOpensTheBubbleBesideItsTargetAndHoldsThePlayer) {
  withThrowablesReported([] {
    test_HintGame* game = hintGame(hintLevel);
    kavrel_Concepts* hints = game->hints();
    ASSERT_NE(hints->bubble, nullptr);
    game->state = kavrel_Game::playing;
    game->playerInfo->newGame();
    game->beginLevel("l.lev"_j);
    play(game, 60);
    ASSERT_GE(game->player->cell, 0);
    game->inputBits = kavrel_Game::right | kavrel_Game::right << kavrel_Game::heldShift;
    int steps = 0;
    while (hints->state <= 0 && steps < 100) {
      play(game, 1);
      steps++;
    }
    game->inputBits = 0;
    ASSERT_GT(hints->state, 0) << "the player reached column 3";
    EXPECT_TRUE(hints->isShown(0));
    EXPECT_TRUE(hints->bubble->visible);
    EXPECT_NE(hints->bubble->arrow, nullptr) << "it points at the trigger's cell";
    EXPECT_TRUE(hints->bubble->anim->visible);
    EXPECT_LT(game->player->hintPending, 0) << "the player pauses";
    jint frames = hints->bubble->anim->frameCount;
    play(game, 3);
    EXPECT_GT(hints->bubble->anim->frameCount, frames) << "the animation runs with the game";
    game->action(130, 0);
    EXPECT_FALSE(hints->bubble->visible);
    EXPECT_EQ(hints->state, -1) << "hidden, to come back";
  });
}

// A dialog hides a showing hint; when the dialogs have closed, a hint that
// follows the player comes back unless the player stands under it.
TEST(HintsInPlay, AHintHiddenByADialogComesBackWhenItCloses) {
  withThrowablesReported([] {
    for (bool playerUnder : {true, false}) {
      SCOPED_TRACE(playerUnder ? "under the bubble" : "beside it");
      test_HintGame* game = hintGame("levelTime=300\nmap=\"s......\"\\\n    \".......\"\n");
      kavrel_Concepts* hints = game->hints();
      game->state = kavrel_Game::playing;
      game->playerInfo->newGame();
      game->beginLevel("l.lev"_j);
      play(game, 40);
      ASSERT_GE(game->player->cell, 0);
      jint cell = game->player->cell;
      hints->targetX = ((cell & 63) + (playerUnder ? 0 : 4)) * 4;
      hints->targetY = (cell >> 6) * 4;
      hints->followPlayer = true;
      hints->show(0, false, true);
      ASSERT_EQ(hints->isPlayerUnderBubble(false), playerUnder);
      game->showDialog(kavrel_Game::gameMenu, 1);
      EXPECT_EQ(hints->state, -1);
      EXPECT_FALSE(hints->bubble->visible);
      game->tick(false);  // the game stands still behind the dialog
      game->showDialog(0, 0);
      for (int i = 0; i < 4; i++) game->tick(false);
      EXPECT_EQ(hints->state, playerUnder ? -1 : 1);
      EXPECT_EQ(hints->bubble->visible, !playerUnder);
    }
  });
}

// The bubble covers the player where his cell is drawn: column and row 1
// at the cave's corner, less the camera, plus the play field's corner.
TEST(HintsInPlay, ThePlayerIsUnderTheBubbleWhereHisCellIsDrawn) {
  withThrowablesReported([] {
    test_HintGame* game = hintGame("levelTime=300\nmap=\"......\"\\\n    \"..s...\"\\\n    \"......\"\n");
    kavrel_Concepts* hints = game->hints();
    game->state = kavrel_Game::playing;
    game->playerInfo->newGame();
    game->beginLevel("l.lev"_j);
    play(game, 40);
    jint cell = game->player->cell;
    ASSERT_EQ(cell, kavrel_Level::cellIndex(2, 3));
    jint left = 2 * 50 - game->camera->x + game->host->inner->x1;
    jint top = 1 * 50 - game->camera->y + game->host->inner->y1;
    kavrel_BubbleHelp* bubble = hints->bubble;
    struct Case {
      jint dx, dy;
      bool under;
    } cases[] = {{0, 0, true}, {-49, -49, true}, {49, 0, true}, {50, 0, false}, {0, 50, false}, {-50, 0, false}, {0, -50, false}};
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
      bubble->x1 = left + k.dx;
      bubble->y1 = top + k.dy;
      bubble->x2 = bubble->x1 + 50;
      bubble->y2 = bubble->y1 + 50;
      EXPECT_EQ(hints->isPlayerUnderBubble(false), k.under);
    }
  });
}

TEST(HintsInPlay, TheHintSettingsAndTheHintsSeenGoIntoTheSavedGame) {
  withThrowablesReported([] {
    struct Case {
      jint level;
      jboolean bubbles;
    } cases[] = {{-1, true}, {0, false}, {1, true}, {1, false}};
    for (const Case& k : cases) {
      test_HintGame* game = hintGame(hintLevel);
      kavrel_Concepts* hints = game->hints();
      hints->hintLevel = k.level;
      hints->hintBubbles = k.bubbles;
      hints->markShown(1);
      hints->markShown(100);
      auto* bytes = jnew<java_io_ByteArrayOutputStream>(64);
      game->saveKind = 1;
      game->writeSave(jnew<java_io_DataOutputStream>(bytes));
      jbyteArray* data = bytes->toByteArray();
      hints->hintLevel = 7;
      hints->hintBubbles = !k.bubbles;
      hints->clearShown();
      ASSERT_TRUE(game->readSave(jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(data, 0, data->length)), 7));
      EXPECT_EQ(hints->hintLevel, k.level);
      EXPECT_EQ(hints->hintBubbles, k.bubbles);
      EXPECT_TRUE(hints->isShown(1));
      EXPECT_TRUE(hints->isShown(100));
      EXPECT_FALSE(hints->isShown(0));
    }
  });
}

// A hint animation running beside a demo changes nothing of the played
// cave: every step's grid and generator equal those of the same demo
// played without it (the rules the miniature runs draw from its own
// generator, and the game's is left as it was).
TEST(HintsInPlay, ADemoWithARunningHintAnimationPlaysAsWithout) {
  withThrowablesReported([] {
    std::string input = "7,12345,0r2d1r3l2d1r4w60d2l3w200";
    auto demo = [&](bool withHint) {
      // No triggers: nothing takes the hint away.
      test_HintGame* game = hintGame("levelTime=300\nmap=\"s..o.*..\"\\\n    \"..o*....\"\\\n    \"...*..>.\"\n");
      game->playerInfo->newGame();
      game->demoInput = str(input);
      game->demoPos = game->demoRepeat = 0;
      game->beginLevel("l.lev"_j);
      if (withHint) game->hints()->show(0, false, true);
      return game;
    };
    test_HintGame* with = demo(true);
    kavrel_BubbleAnim* anim = with->hints()->bubble->anim;
    ASSERT_GT(with->hints()->state, 0);
    test_HintGame* without = demo(false);
    for (int step = 1; step <= 400; step++) {
      with->stepLevel(false);
      with->tickHint(false);
      without->stepLevel(false);
      without->tickHint(false);
      ASSERT_EQ(kavrel_CaveRun::gridHash(with->level->cells, with->level->sizeWord),
                kavrel_CaveRun::gridHash(without->level->cells, without->level->sizeWord))
          << "step " << step;
      ASSERT_EQ(with->rnd->seed, without->rnd->seed) << "step " << step;
      ASSERT_EQ(with->playerInfo->get(kavrel_PlayerInfo::score), without->playerInfo->get(kavrel_PlayerInfo::score));
    }
    EXPECT_GE(anim->frameCount, 400) << "the animation ran all along";
    EXPECT_TRUE(with->hints()->bubble->visible);
  });
}

}  // namespace
