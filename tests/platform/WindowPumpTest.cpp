// The event pump end to end: synthetic SDL events into the window thread,
// the system's events (ids, modifiers, packed arguments) out of the pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "os/Window.h"
#include "platform/loader/LoaderApp_1.h"
#include "platform/loader/Screen.h"
#include "tests/support/SdlEvents.h"

namespace {

using sdl_events::pushButton;
using sdl_events::pushKey;
using sdl_events::pushMotion;
using sdl_events::pushText;
using sdl_events::pushWindowEvent;

using W = rt_loader_LoaderApp_1;

struct Event {
  jint id, modifiers, arg, when;
};

class RecordingHost final : public rt_loader_WindowHost {
public:
  jint deliverEvent(jint id, jint modifiers, jint arg, jint when) override {
    events.push_back({id, modifiers, arg, when});
    return 0;
  }
  void paint(jint x1, jint y1, jint x2, jint y2) override { paints.push_back({x1, y1, x2, y2}); }
  jboolean isRunning() override { return running; }
  void exit(jint code) override { exitCodes.push_back(code); }
  void openExternal(jint which) override { links.push_back(which); }

  std::vector<Event> events;
  std::vector<Event> paints;  // x1, y1, x2, y2
  std::vector<jint> exitCodes;
  std::vector<jint> links;
  bool running = false;
};

class WindowPumpTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    W::resetState();
    W::startWindowThread(&host_, nullptr);
    settle();
    host_.events.clear();
    host_.paints.clear();
  }
  void TearDown() override {
    OsWindow::quit();
    W::pumpEvents();
    W::host = nullptr;
    W::resetState();
  }

  // Orders share the SDL queue with the events: once one is carried out,
  // every event pushed before it has been translated. Then pump.
  void settle() {
    OsWindow::setTitle("Window pump test");
    W::pumpEvents();
  }

  // The events of the given ids, in order.
  std::vector<Event> take(std::initializer_list<jint> ids) {
    settle();
    std::vector<Event> kept;
    for (const Event& e : host_.events)
      for (jint id : ids)
        if (e.id == id) kept.push_back(e);
    host_.events.clear();
    return kept;
  }

  static jint keyArg(jint keyCode) { return (keyCode << 16) | 0xFFFF; }
  static jint pos(jint x, jint y) { return (y << 16) + (x & 0xFFFF); }

  RecordingHost host_;
};

TEST_F(WindowPumpTest, ShiftAloneCarriesItsOwnBitOnlyWhilePressed) {
  pushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  pushKey(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  std::vector<Event> got = take({401, 402});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, 401);
  EXPECT_EQ(got[0].modifiers, 1);
  EXPECT_EQ(got[0].arg, keyArg(16));
  EXPECT_NE(got[0].when, 0);
  EXPECT_EQ(got[1].id, 402);
  EXPECT_EQ(got[1].modifiers, 0);
}

TEST_F(WindowPumpTest, AltGrTypesWithoutCtrlOrAltPresses) {
  pushKey(SDL_KEYDOWN, SDLK_MODE, SDL_SCANCODE_RALT);
  pushKey(SDL_KEYDOWN, 'q', SDL_SCANCODE_Q);
  pushText("@");
  pushKey(SDL_KEYUP, 'q', SDL_SCANCODE_Q);
  pushKey(SDL_KEYUP, SDLK_MODE, SDL_SCANCODE_RALT);
  std::vector<Event> got = take({400, 401, 402});
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].id, 401);
  EXPECT_EQ(got[0].arg, keyArg('Q'));
  EXPECT_EQ(got[0].modifiers, 0);
  EXPECT_EQ(got[1].id, 400);
  EXPECT_EQ(got[1].arg, '@');
  EXPECT_EQ(got[2].id, 402);
  EXPECT_EQ(got[3].id, 402);
  EXPECT_EQ(got[3].arg, keyArg(17));
  EXPECT_EQ(got[4].id, 402);
  EXPECT_EQ(got[4].arg, keyArg(18));
}

TEST_F(WindowPumpTest, KeyCodesOfTheSystem) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    jint keyCode;
  };
  const Case cases[] = {{SDLK_RETURN, SDL_SCANCODE_RETURN, 10},
                        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 154},
                        {SDLK_INSERT, SDL_SCANCODE_INSERT, 155},
                        {SDLK_DELETE, SDL_SCANCODE_DELETE, 127},
                        {SDLK_HELP, SDL_SCANCODE_HELP, 156},
                        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
                        {SDLK_F5, SDL_SCANCODE_F5, 116}};
  for (const Case& c : cases) {
    pushKey(SDL_KEYDOWN, c.sym, c.scancode);
    std::vector<Event> got = take({401});
    ASSERT_EQ(got.size(), 1u) << c.keyCode;
    EXPECT_EQ(got[0].arg, keyArg(c.keyCode));
    pushKey(SDL_KEYUP, c.sym, c.scancode);
    take({});
  }
  // Enter also types, as character 10.
  pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  std::vector<Event> typed = take({400});
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].arg, 10);
}

TEST_F(WindowPumpTest, AltHeldMarksKeysAndMouse) {
  pushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT);
  pushMotion(3, 4, 0);
  std::vector<Event> got = take({401, 503});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].modifiers, 8);
  EXPECT_EQ(got[0].arg, keyArg(18));
  EXPECT_EQ(got[1].modifiers, 8);
}

TEST_F(WindowPumpTest, MouseEntersFirstThenPressesReleasesAndDrags) {
  pushMotion(10, 20, 0);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 2);
  pushMotion(12, 22, SDL_BUTTON_LMASK);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 22, 2);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 22, 1);
  std::vector<Event> got = take({501, 502, 503, 504, 506});
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0].id, 504);
  EXPECT_EQ(got[0].arg, pos(10, 20));
  EXPECT_EQ(got[1].id, 503);
  EXPECT_EQ(got[1].arg, pos(10, 20));
  EXPECT_EQ(got[2].id, 501);
  EXPECT_EQ(got[2].modifiers, 16 | (1 << 16));
  EXPECT_EQ(got[3].id, 502);
  EXPECT_EQ(got[3].modifiers, 16);
  EXPECT_EQ(got[4].id, 501);
  EXPECT_EQ(got[4].modifiers, 16 | (2 << 16));  // the double-click
  EXPECT_EQ(got[5].id, 506);
  EXPECT_EQ(got[5].arg, pos(12, 22));
  EXPECT_EQ(got[6].id, 502);
  EXPECT_EQ(got[7].id, 501);
  EXPECT_EQ(got[7].modifiers, 4 | (1 << 16));
  EXPECT_EQ(W::lastMouseX, 12);
  EXPECT_EQ(W::lastMouseY, 22);
}

TEST_F(WindowPumpTest, AReleaseFromOutsideEntersFirstAndExitGoesOnce) {
  pushMotion(5, 5, 0);
  pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40, 1);
  std::vector<Event> got = take({502, 504, 505});
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].id, 504);
  EXPECT_EQ(got[1].id, 505);
  EXPECT_EQ(got[1].arg, 0);
  EXPECT_EQ(got[2].id, 504);
  EXPECT_EQ(got[2].modifiers, 4);
  EXPECT_EQ(got[2].arg, pos(30, 40));
  EXPECT_EQ(got[3].id, 502);
  EXPECT_EQ(got[3].modifiers, 4);
}

TEST_F(WindowPumpTest, WheelNotchesCarryTheRotation) {
  for (int notches : {-1, 2}) sdl_events::pushWheel(notches, 100, 200);
  std::vector<Event> got = take({507});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].modifiers, 1 << 16);  // toward the user
  EXPECT_EQ(got[0].arg, pos(100, 200));
  EXPECT_EQ(got[1].modifiers >> 16, -2);  // away
}

TEST_F(WindowPumpTest, FocusAndActivationReachTheWindowRules) {
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  std::vector<Event> got = take({205, 206, 1004, 1005});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, 205);
  EXPECT_EQ(got[1].id, 1004);
  EXPECT_EQ(got[1].modifiers, 0);
  EXPECT_EQ(got[1].when, 0);
  EXPECT_TRUE(W::active);
  EXPECT_TRUE(W::hasFocus);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  got = take({205, 206, 1004, 1005});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, 1005);
  EXPECT_EQ(got[1].id, 206);
  EXPECT_FALSE(W::active);
  EXPECT_FALSE(W::hasFocus);
}

TEST_F(WindowPumpTest, CloseEndsTheProgramBeforeTheFrameLoopAndIsAnEventAfter) {
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(take({201}).empty());
  ASSERT_EQ(host_.exitCodes.size(), 1u);
  EXPECT_EQ(host_.exitCodes[0], 0);
  host_.running = true;
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(take({201}).size(), 1u);
  EXPECT_EQ(host_.exitCodes.size(), 1u);
}

TEST_F(WindowPumpTest, PaintsAndPointerArriveInContentCoordinates) {
  W::contentOffsetX = 240;
  W::contentOffsetY = 60;
  OsWindow::invalidate(0, 0, 1280, 720);
  pushMotion(250, 70, 0);
  settle();
  ASSERT_FALSE(host_.paints.empty());
  Event paint = host_.paints.back();
  EXPECT_EQ(paint.id, -240);
  EXPECT_EQ(paint.modifiers, -60);
  EXPECT_EQ(paint.arg, 1040);
  EXPECT_EQ(paint.when, 660);
  std::vector<Event> moves = take({503});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].arg, pos(10, 10));
  // Left of the content: negative x, masked to 16 bits.
  pushMotion(200, 70, 0);
  moves = take({503});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].arg, pos(-40, 10));
  EXPECT_EQ(W::lastMouseX, 200);
}

TEST_F(WindowPumpTest, ShowingAWindowPaintsItAndCursorsAreRemembered) {
  W::showWindow(OsWindow::showNormal, true);
  EXPECT_TRUE(W::shown);
  settle();
  EXPECT_FALSE(host_.paints.empty());
  W::setCursor(3);
  EXPECT_EQ(W::currentCursor, 3);
  W::setCursor(-1);
  EXPECT_EQ(W::currentCursor, -1);
  W::showWindow(OsWindow::showHide, false);
  EXPECT_FALSE(W::shown);
}

TEST_F(WindowPumpTest, StartingTwiceKeepsTheFirstWindow) {
  uint32_t id = OsWindow::sdlWindowId();
  W::startWindowThread(&host_, nullptr);
  EXPECT_EQ(OsWindow::sdlWindowId(), id);
}

// Size reports as the window thread gives them.
TEST_F(WindowPumpTest, SizeReportsTrackMinimisingAndCorrectTheLayoutTwiceAtMost) {
  W::screen = jnew<rt_loader_Screen>(nullptr);
  W::active = true;
  auto postSize = [](int kind, int w, int h) {
    OsWindowMessage message;
    message.kind = OsWindowMessage::size;
    message.a = kind;
    message.b = w;
    message.c = h;
    OsWindow::postToMain(message);
  };
  postSize(OsWindowMessage::sizeMinimised, 0, 0);
  std::vector<Event> got = take({203, 204});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 203);
  EXPECT_TRUE(W::iconified);
  for (int i = 0; i < 3; i++) postSize(OsWindowMessage::sizeRestored, 900, 600);
  got = take({203, 204});
  EXPECT_EQ(got.size(), 3u);
  EXPECT_FALSE(W::iconified);
  EXPECT_EQ(W::relayoutCount, 2);
  postSize(OsWindowMessage::sizeRestored, 801, 599);
  take({});
  EXPECT_EQ(W::relayoutCount, 0);
  W::screen = nullptr;
}

}  // namespace
