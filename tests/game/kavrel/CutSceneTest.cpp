// Cut-scenes played by the game shell: pages slide in, bubbles fade in as
// their script says, a click or the act key turns the page or ends the
// cut-scene; and the level table behind the cut-scene numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gui/GC.h"
#include "gui/look/Font.h"
#include "platform/image/Image.h"
#include "tests/game/kavrel/CutSceneFixture.h"

using namespace cutscene_test;
using Cartoon = kavrel_Cartoon;

namespace {

constexpr uint32_t pageColour = 0x2060A0;
constexpr jint bubbleColour = jint(0xFFF0E0C0u);

// Episodes 1 and 2 of 3 and 2 levels; cut-scene 0 (two pages) before
// episode 1, 5 before episode 2, 9 when the game is lost, 4 when it is won.
std::string cutScenes(const std::string& scriptOfPage0, const std::string& scriptOfPage1) {
  shell_test::entries["g/cartoon/0.jpg"] = jpeg(40, 30, pageColour);
  shell_test::entries["g/cartoon/1.jpg"] = jpeg(40, 30, pageColour);
  return "cartoon.levelsByEpisode=3,2\n"
         "cartoon.sheet.episodes=9,0,5,4\n"
         "cartoon.bubble=,,,,F0E0C0,;2,2,2,2,12\n"
         "cartoon.script.0=" + scriptOfPage0 + "\n" +
         "cartoon.script.1=" + scriptOfPage1 + "\n";
}

void useCutScenes(const std::string& page0, const std::string& page1) {
  shell_test::entries.clear();
  std::string extra = cutScenes(page0, page1);
  shell_test::entries["params"] = layout(extra);
}

jint pixelAt(rt_image_Image* image, jint x, jint y) { return image->pixels->data[image->offset + y * image->scan + x]; }

// The page as it is drawn now (bubbles settled into it).
rt_image_Image* page(Cartoon* c) { return c->picture == nullptr ? nullptr : c->picture->target; }

}  // namespace

// Page 0: a wait, a bubble, the page end; a click turns to page 1, whose
// script ends without '*': the close button shows and a click slides the
// page out, after which the first level plays.
TEST(CutScene, PlayedToItsEndByClicks) {
  withThrowablesReported([] {
    useCutScenes("100;:20,12,|0,|0;*", "+;:10,10,<0,<0");
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    p.newGame();
    ASSERT_GE(p.game->state, kavrel_Game::cutScene);
    EXPECT_EQ(c->number, 0);
    EXPECT_FALSE(p.closeButton()->visible);
    jint home = c->homeY;
    EXPECT_GT(p.overlay()->y1, home);  // starts below its place
    ASSERT_TRUE(p.stepsUntil([&] { return c->slidePos == Cartoon::slideSteps; }));
    EXPECT_EQ(p.overlay()->y1, home);
    ASSERT_TRUE(p.stepsUntil([&] { return c->delay == Cartoon::pageEnd; }));
    // The level is made ready behind the standing page.
    EXPECT_TRUE(shell_test::called("level e1l0.lev"));
    // The bubble (12 wide with its margins, no text) has settled into the
    // page, centred on the script's point, and made opaque.
    EXPECT_EQ(c->bubbleX, 20 - 8);
    EXPECT_EQ(pixelAt(page(c), 20, 12), bubbleColour);
    EXPECT_EQ(uint32_t(pixelAt(page(c), 2, 2)) >> 24, 0xFFu);
    EXPECT_NE(pixelAt(page(c), 2, 2), bubbleColour);

    p.click();
    EXPECT_EQ(c->pageFade, 1);
    ASSERT_TRUE(p.stepsUntil([&] { return c->number == 1; }));
    ASSERT_TRUE(p.stepsUntil([&] { return c->panel == 0; }));
    EXPECT_EQ(c->bubbleCount, 1);
    EXPECT_TRUE(p.closeButton()->visible);
    EXPECT_EQ(c->slideDir, 0);  // the page stays until a click
    p.ticks(40);
    EXPECT_EQ(c->slidePos, Cartoon::slideSteps);

    p.click();
    EXPECT_EQ(c->slideDir, -1);
    ASSERT_TRUE(p.stepsUntil([&] { return p.game->state < kavrel_Game::cutScene; }));
    EXPECT_EQ(p.game->state, kavrel_Game::playing);
    EXPECT_EQ(c->slidePos, 0);
    EXPECT_EQ(c->picture, nullptr);
    EXPECT_GT(p.overlay()->y1, home);
  });
}

// The act key does what the click does: at the page end it turns the page,
// during the slide-in it slides the page out at once.
TEST(CutScene, PlayedToItsEndByTheActKey) {
  withThrowablesReported([] {
    useCutScenes(":5,5,|0,|0;*", "");
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    p.newGame();
    ASSERT_TRUE(p.stepsUntil([&] { return c->delay == Cartoon::pageEnd; }));
    p.actKey();
    EXPECT_GT(c->pageFade, 0);
    ASSERT_TRUE(p.stepsUntil([&] { return c->number == 1 && c->panel == 0; }));
    EXPECT_TRUE(p.closeButton()->visible);
    p.actKey();
    ASSERT_TRUE(p.stepsUntil([&] { return p.game->state == kavrel_Game::playing; }));

    // A new intro, cut short while it slides in.
    p.game->backToMenu();
    p.newGame();
    p.ticks(6);
    ASSERT_EQ(c->slideDir, 1);
    jint reached = c->slidePos;
    p.actKey();
    EXPECT_EQ(c->slideDir, -1);
    EXPECT_LT(c->slidePos, reached + 1);
    ASSERT_TRUE(p.stepsUntil([&] { return p.game->state == kavrel_Game::playing; }, 30));
  });
}

// A wait of 100 ms takes two steps (60, then 20 left); the script goes on
// at the third, and what is left of the wait is no bubble fade.
TEST(CutScene, AWaitRunsOutOnTheThirdStep) {
  withThrowablesReported([] {
    useCutScenes("100;*", "");
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    p.newGame();
    ASSERT_TRUE(p.stepsUntil([&] { return c->slidePos == Cartoon::slideSteps; }));
    ASSERT_EQ(c->delay, 100);
    std::vector<jint> seen;
    for (int i = 0; i < 3; i++) {
      p.ticks(2);
      seen.push_back(c->delay);
    }
    EXPECT_EQ(seen, (std::vector<jint>{60, 20, Cartoon::pageEnd}));
    // The page end is not a fade: it stays put, however long it waits.
    p.ticks(200);
    EXPECT_EQ(c->delay, Cartoon::pageEnd);
    EXPECT_EQ(c->pageFade, 0);
  });
}

// A cut-scene number without its page and script ends the cut-scene at
// once and the game goes on; a page end on the last page fades into no
// page and slides out.
TEST(CutScene, AMissingCutSceneOrPageIsSkipped) {
  withThrowablesReported([] {
    useCutScenes("*", "*");
    shell_test::entries["params"] += "cartoon.sheet.episodes=9,7\n";
    CutScenePlay p;
    p.newGame();
    EXPECT_EQ(p.game->cartoonsBegun, 1);
    ASSERT_TRUE(p.stepsUntil([&] { return p.game->state == kavrel_Game::playing; }, 3));
    EXPECT_EQ(p.cartoon()->picture, nullptr);
  });
  withThrowablesReported([] {
    useCutScenes("*", "*");
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    p.newGame();
    ASSERT_TRUE(p.stepsUntil([&] { return c->delay == Cartoon::pageEnd; }));
    p.click();
    ASSERT_TRUE(p.stepsUntil([&] { return c->number == 1 && c->delay == Cartoon::pageEnd; }));
    p.click();
    ASSERT_TRUE(p.stepsUntil([&] { return p.game->state == kavrel_Game::playing; }));
  });
}

// The level table: positions over both episodes, clamped at either end.
TEST(CutScene, LevelPositionsMapToEpisodesAndCutScenes) {
  withThrowablesReported([] {
    useCutScenes("*", "*");
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    struct Case {
      jint position, cutScene;
      const char* name;
    };
    for (const Case& k : std::vector<Case>{{-3, 0, "1-1"},
                                           {0, 0, "1-1"},
                                           {1, -1, "1-2"},
                                           {2, -1, "1-3"},
                                           {3, 5, "2-1"},
                                           {4, -1, "2-2"},
                                           {99, -1, "2-2"}}) {
      SCOPED_TRACE(k.position);
      EXPECT_EQ(c->cutSceneForLevel(k.position), k.cutScene);
      EXPECT_EQ(shell_test::ansi(c->formatLevel("\x01-\x01"_j, k.position)), k.name);
    }
    EXPECT_EQ(shell_test::ansi(c->formatLevel("L\x01.\x01 \x01"_j, 4)), "L2.2 \x01");
    EXPECT_EQ(c->endingCutScene(0), 9);
    EXPECT_EQ(c->endingCutScene(2), 5);
    EXPECT_EQ(c->endingCutScene(-1), 4);
    EXPECT_EQ(c->endingCutScene(8), -1);
  });
}

// The bubble's anchors choose its tail (by colour here) and place the tail's
// tip on the script's point: the tail lies beside the point on the side the
// anchors name; without a tail (a centred y anchor) the body's centre does.
TEST(CutScene, ABubbleTailTipLandsOnTheScriptPoint) {
  const jint tailColours[4] = {jint(0xFFFF0000u), jint(0xFF00FF00u), jint(0xFF0000FFu), jint(0xFFFFFF00u)};
  struct Case {
    const char* anchors;
    jint tail;    // -1: no tail
    jint dx, dy;  // a tail pixel relative to the point
  };
  for (const Case& k : std::vector<Case>{{"<0,<0", 0, 0, 0},
                                         {">0,<0", 1, -1, 0},
                                         {"<0,>0", 2, 0, -1},
                                         {">0,>0", 3, -1, -1},
                                         {"|0,|0", -1, 0, 0}}) {
    SCOPED_TRACE(k.anchors);
    withThrowablesReported([&] {
      useCutScenes(std::string(":20,15,") + k.anchors + ";*", "");
      std::string& params = shell_test::entries["params"];
      params += "cartoon.bubble=,,,,F0E0C0,;2,2,2,2,12;g/t0.png,<6,<-4;g/t1.png,>6,<-4;g/t2.png,<6,>-4;"
                "g/t3.png,>6,>-4\n";
      for (int t = 0; t < 4; t++)
        shell_test::entries["g/t" + std::to_string(t) + ".png"] =
            drawtest::png(6, 4, drawtest::Pixels(24, uint32_t(tailColours[t])));
      CutScenePlay p;
      Cartoon* c = p.cartoon();
      p.newGame();
      ASSERT_TRUE(p.stepsUntil([&] { return c->delay == Cartoon::pageEnd; }));
      rt_image_Image* drawn = page(c);
      jint expected = k.tail < 0 ? bubbleColour : tailColours[k.tail];
      EXPECT_EQ(pixelAt(drawn, 20 + k.dx, 15 + k.dy), expected);
      if (k.tail < 0) return;
      // One step further out, beside the tip, is page.
      jint outX = 20 + (k.dx == 0 ? -1 : 0), outY = 15 + (k.dy == 0 ? -1 : 0);
      EXPECT_NE(pixelAt(drawn, outX, outY), expected);
      EXPECT_NE(pixelAt(drawn, outX, outY), bubbleColour);
    });
  }
}

// A bubble is as wide as its text in its fonts (at least the minimum), plus
// the margins; "{^n}" changes the font within a line, whose height is then
// its tallest font's; a text missing from the parameters shows "???".
TEST(CutScene, ABubbleIsSizedToItsText) {
  withThrowablesReported([] {
    useCutScenes(":30,20,|0,|0;:30,20,|0,|0;:30,20,|0,|0;*", "");
    shell_test::entries["params"] +=
        "cartoon.fonts=Arial,0,12,14,11,1;Arial,1,20,24,19,1\n"
        "cartoon.txt.0.1.1=Hello there\n"
        "cartoon.txt.0.1.3=Hi{^1}Big{FF0000}Red\n";
    CutScenePlay p;
    Cartoon* c = p.cartoon();
    ASSERT_EQ(c->fonts->length, 2);
    auto* small = static_cast<gui_look_Font*>(c->fonts->data[0]);
    auto* big = static_cast<gui_look_Font*>(c->fonts->data[1]);
    auto width = [](gui_look_Font* f, const char* text) {
      java_lang_String* s = jStringFromAnsi(text, jint(strlen(text)));
      return f->charsWidth(s->chars, s->count);
    };
    struct Expected {
      jint width, height;
    };
    const Expected bubbles[3] = {
        {std::max(width(small, "Hello there"), 12) + 4, small->lineHeight + 4},
        {std::max(width(small, "???"), 12) + 4, small->lineHeight + 4},
        {width(small, "Hi") + width(big, "BigRed") + 4, big->lineHeight + 4},
    };
    p.newGame();
    for (jint k = 1; k <= 3; k++) {
      SCOPED_TRACE(k);
      ASSERT_TRUE(p.stepsUntil([&] { return c->bubbleCount == k; }));
      rt_image_Image* bubble = c->bubbleImage->target;
      EXPECT_EQ(bubble->width, bubbles[k - 1].width);
      EXPECT_EQ(bubble->height, bubbles[k - 1].height);
    }
  });
}
