// The window thread headless (SDL's offscreen driver): synthetic SDL events
// in, messages for the main thread out; frames in, pixels on the renderer.
#include "os/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "os/Frame.h"
#include "os/Keys.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SdlEvents.h"

namespace {

using sdl_events::pushButton;
using sdl_events::pushKey;
using sdl_events::pushMotion;
using sdl_events::pushText;
using sdl_events::pushWindowEvent;

using M = OsWindowMessage;

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    OsFrame::shared()->reset();
    OsWindow::prepare();
    thread_ = std::thread([] { OsWindow::run("Window test"); });
    ASSERT_TRUE(OsWindow::waitUntilCreated()) << OsWindow::lastError();
    drain();
  }
  void TearDown() override {
    OsWindow::quit();
    thread_.join();
    drain();
  }

  // Orders go through the same SDL queue as the events, so once one is
  // carried out every event pushed before it has been translated.
  static void sync() { OsWindow::setTitle("Window test"); }

  static std::vector<OsWindowMessage> drain() {
    sync();
    std::vector<OsWindowMessage> messages;
    OsWindowMessage message;
    while (OsWindow::takeMessage(message)) messages.push_back(message);
    return messages;
  }

  // The messages of the given kinds only (the driver adds its own paints).
  static std::vector<OsWindowMessage> drainKinds(std::initializer_list<int> kinds) {
    std::vector<OsWindowMessage> kept;
    for (const OsWindowMessage& m : drain())
      for (int kind : kinds)
        if (m.kind == kind) kept.push_back(m);
    return kept;
  }

  std::thread thread_;
};

TEST_F(WindowTest, KeysBecomeVirtualKeysWithTheirCharacters) {
  pushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  pushKey(SDL_KEYDOWN, 'a', SDL_SCANCODE_A);
  pushText("A");
  pushKey(SDL_KEYUP, 'a', SDL_SCANCODE_A);
  pushKey(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  std::vector<OsWindowMessage> got = drainKinds({M::keyDown, M::keyUp, M::character});
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].kind, M::keyDown);
  EXPECT_EQ(got[0].a, 16);
  EXPECT_EQ(got[1].a, 'A');
  EXPECT_EQ(got[2].kind, M::character);
  EXPECT_EQ(got[2].a, 'A');
  EXPECT_EQ(got[3].kind, M::keyUp);
  EXPECT_EQ(got[4].a, 16);
  EXPECT_EQ(got[5].a, 13);
  // Enter types its own character, as on Windows.
  EXPECT_EQ(got[6].kind, M::character);
  EXPECT_EQ(got[6].a, 13);
}

TEST_F(WindowTest, AltGrSwallowsItsPressAndReleasesCtrlAndAlt) {
  pushKey(SDL_KEYDOWN, SDLK_MODE, SDL_SCANCODE_RALT);
  pushKey(SDL_KEYDOWN, 'q', SDL_SCANCODE_Q);
  pushText("@");
  pushKey(SDL_KEYUP, 'q', SDL_SCANCODE_Q);
  pushKey(SDL_KEYUP, SDLK_MODE, SDL_SCANCODE_RALT);
  std::vector<OsWindowMessage> got = drainKinds({M::keyDown, M::keyUp, M::character});
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].kind, M::keyDown);
  EXPECT_EQ(got[0].a, 'Q');
  EXPECT_EQ(got[0].b, 0);  // not a system key: Alt is not held
  EXPECT_EQ(got[1].kind, M::character);
  EXPECT_EQ(got[1].a, '@');
  EXPECT_EQ(got[2].kind, M::keyUp);
  EXPECT_EQ(got[3].kind, M::keyUp);
  EXPECT_EQ(got[3].a, 17);
  EXPECT_EQ(got[4].a, 18);
}

TEST_F(WindowTest, TextBecomesUtf16Units) {
  pushText("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");  // é € U+1F600
  std::vector<OsWindowMessage> got = drainKinds({M::character});
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].a, 0xE9);
  EXPECT_EQ(got[1].a, 0x20AC);
  EXPECT_EQ(got[2].a, 0xD83D);
  EXPECT_EQ(got[3].a, 0xDE00);
}

TEST_F(WindowTest, MouseButtonsCarryFlagsAndEveryOtherClickIsADoubleClick) {
  pushMotion(10, 20, 0);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 1);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 11, 21, 2);
  pushMotion(30, 40, SDL_BUTTON_LMASK);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40, 2);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6, 1);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 6, 1);  // not reported
  std::vector<OsWindowMessage> got =
      drainKinds({M::mouseMove, M::buttonDown, M::buttonUp, M::doubleClick});
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].kind, M::mouseMove);
  EXPECT_EQ(got[0].c, 0);
  EXPECT_EQ(got[1].kind, M::buttonDown);
  EXPECT_EQ(got[1].c, 16);
  EXPECT_EQ(got[1].d, 16);
  EXPECT_EQ(got[2].kind, M::buttonUp);
  EXPECT_EQ(got[2].c, 0);
  EXPECT_EQ(got[3].kind, M::doubleClick);
  EXPECT_EQ(got[3].a, 11);
  EXPECT_EQ(got[3].b, 21);
  EXPECT_EQ(got[4].kind, M::mouseMove);
  EXPECT_EQ(got[4].c, 16);
  EXPECT_EQ(got[5].kind, M::buttonUp);
  EXPECT_EQ(got[6].kind, M::buttonDown);
  EXPECT_EQ(got[6].d, 4);
}

TEST_F(WindowTest, WheelFocusLeaveAndCloseAreReported) {
  sdl_events::pushWheel(-1, 7, 8);  // toward the user
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::vector<OsWindowMessage> got = drainKinds(
      {M::wheel, M::activateApp, M::setFocus, M::killFocus, M::mouseLeave, M::close});
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].kind, M::wheel);
  EXPECT_EQ(got[0].d, -120);
  EXPECT_EQ(got[0].a, 7);
  EXPECT_EQ(got[0].b, 8);
  EXPECT_EQ(got[1].kind, M::activateApp);
  EXPECT_EQ(got[1].a, 1);
  EXPECT_EQ(got[2].kind, M::setFocus);
  EXPECT_EQ(got[3].kind, M::mouseLeave);
  EXPECT_EQ(got[4].kind, M::killFocus);
  EXPECT_EQ(got[5].kind, M::activateApp);
  EXPECT_EQ(got[5].a, 0);
  EXPECT_EQ(got[6].kind, M::close);
  EXPECT_TRUE(OsWindow::isCreated());  // closing leaves the window alone
}

TEST_F(WindowTest, EventsOfOtherWindowsAreIgnored) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = OsWindow::sdlWindowId() + 100;
  SDL_PushEvent(&event);
  EXPECT_TRUE(drainKinds({M::mouseMove}).empty());
}

TEST_F(WindowTest, ShowWithUpdateAsksForAPaintOfTheClientArea) {
  OsWindow::show(OsWindow::showNormal, true);
  EXPECT_TRUE(OsWindow::isShown());
  std::vector<OsWindowMessage> paints = drainKinds({M::paint});
  ASSERT_FALSE(paints.empty());
  EXPECT_EQ(paints.back().a, 0);
  EXPECT_EQ(paints.back().b, 0);
  EXPECT_EQ(paints.back().c, 800);
  EXPECT_EQ(paints.back().d, 600);
  OsWindow::show(OsWindow::showHide, false);
  EXPECT_FALSE(OsWindow::isShown());
}

// Copies a picture into the shared frame and reads the renderer back.
TEST_F(WindowTest, AFrameCopiedInIsWhatTheWindowShows) {
  OsWindow::show(OsWindow::showNormal, false);
  std::vector<uint32_t> picture(40 * 30);
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 40; x++) picture[y * 40 + x] = uint32_t(0x00102030 + x * 0x10000 + y * 0x100);
  OsFrame::shared()->copyIn(100, 50, picture.data(), 40, 30, 0, 0, 40, 30);
  int w = 0, h = 0;
  ASSERT_TRUE(OsWindow::outputSize(w, h));
  ASSERT_EQ(w, 800);
  ASSERT_EQ(h, 600);
  std::vector<uint32_t> shown(size_t(w) * size_t(h));
  if (!OsWindow::readBack(shown.data(), w, h)) GTEST_SKIP() << "renderer cannot read back";
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 40; x++)
      ASSERT_EQ(shown[(50 + y) * w + 100 + x] & 0xFFFFFF, picture[y * 40 + x] & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(shown[49 * w + 100] & 0xFFFFFF, 0u);
  EXPECT_EQ(shown[50 * w + 140] & 0xFFFFFF, 0u);
}

// Full screen shows the emulated mode over the whole output: content at
// its offset, scaled by output / mode, black around it.
TEST_F(WindowTest, FullScreenPlacesTheContentAtItsOffset) {
  OsWindow::show(OsWindow::showNormal, false);
  std::vector<uint32_t> white(800 * 600, 0xFFFFFFu);
  OsFrame::shared()->copyIn(0, 0, white.data(), 800, 600, 0, 0, 800, 600);
  OsWindowLayout layout;
  layout.fullScreen = true;
  layout.clientWidth = 1000;
  layout.clientHeight = 700;
  layout.contentX = 100;
  layout.contentY = 50;
  OsWindow::setLayout(layout);
  // A real display server resizes a moment later; offscreen at once.
  int w = 0, h = 0;
  for (int tries = 0; tries < 200; tries++) {
    ASSERT_TRUE(OsWindow::outputSize(w, h));
    if (w != 800 || h != 600) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<uint32_t> shown(size_t(w) * size_t(h));
  if (!OsWindow::readBack(shown.data(), w, h)) GTEST_SKIP() << "renderer cannot read back";
  auto at = [&](int cx, int cy) {  // client coordinates of the mode
    return shown[size_t(cy * h / 700) * size_t(w) + size_t(cx * w / 1000)] & 0xFFFFFF;
  };
  EXPECT_EQ(at(50, 350), 0u);
  EXPECT_EQ(at(500, 20), 0u);
  EXPECT_EQ(at(110, 60), 0xFFFFFFu);
  EXPECT_EQ(at(890, 640), 0xFFFFFFu);
  EXPECT_EQ(at(950, 350), 0u);
  // Pointer positions come back in the mode's client coordinates.
  drain();
  pushMotion(w / 2, h / 2, 0);
  std::vector<OsWindowMessage> moves = drainKinds({M::mouseMove});
  ASSERT_EQ(moves.size(), 1u);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(OsWindow::sdlWindowId()), &ww, &wh);
  EXPECT_NEAR(moves[0].a, (w / 2) * 1000 / ww, 1);
  EXPECT_NEAR(moves[0].b, (h / 2) * 700 / wh, 1);
}

// The emulated mode is stretched over the desktop by fractions of a pixel;
// a hard edge of the content comes out graded, as a monitor shows a mode
// it scales, rather than as columns of uneven width.
TEST_F(WindowTest, FullScreenStretchesTheModeSmoothly) {
  OsWindow::show(OsWindow::showNormal, false);
  std::vector<uint32_t> stripes(800 * 600);
  for (int y = 0; y < 600; y++)
    for (int x = 0; x < 800; x++) stripes[size_t(y) * 800 + size_t(x)] = (x / 2) % 2 == 0 ? 0xFFFFFFu : 0;
  OsFrame::shared()->copyIn(0, 0, stripes.data(), 800, 600, 0, 0, 800, 600);
  OsWindowLayout layout;
  layout.fullScreen = true;
  layout.clientWidth = 800;
  layout.clientHeight = 600;
  OsWindow::setLayout(layout);
  int w = 0, h = 0;
  for (int tries = 0; tries < 200; tries++) {
    ASSERT_TRUE(OsWindow::outputSize(w, h));
    if (w != 800 || h != 600) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (w == 800) GTEST_SKIP() << "the display is 800 pixels wide: nothing to stretch";
  std::vector<uint32_t> shown(size_t(w) * size_t(h));
  if (!OsWindow::readBack(shown.data(), w, h)) GTEST_SKIP() << "renderer cannot read back";
  int graded = 0;
  for (int x = 0; x < w; x++) {
    uint32_t green = (shown[size_t(h / 2) * size_t(w) + size_t(x)] >> 8) & 0xFF;
    if (green > 0x10 && green < 0xF0) graded++;
  }
  EXPECT_GT(graded, w / 8) << "the stretch doubles pixels instead of filtering";
}

// A bare X server (no window manager) as the screen: what the server itself
// shows is read back with ImageMagick, not through SDL, which only knows
// what it asked for.
class BareXServer {
public:
  BareXServer() {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/import", X_OK) != 0) return;
    for (int number = 170 + int(getpid() % 50); number < 260; number++) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      struct stat info;
      if (stat(socket.c_str(), &info) == 0) continue;
      display_ = ":" + std::to_string(number);
      std::string lockFile = "/tmp/.X" + std::to_string(number) + "-lock";
      if (stat(lockFile.c_str(), &info) == 0) continue;
      const char* argv[] = {"Xvfb", display_.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
      if (posix_spawn(&pid_, "/usr/bin/Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return;
      for (int tries = 0; tries < 300 && stat(socket.c_str(), &info) != 0; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      ready_ = stat(socket.c_str(), &info) == 0;
      return;
    }
  }
  ~BareXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool ready() const { return ready_; }
  const std::string& display() const { return display_; }

  // The whole screen as 0xRRGGBB values, empty when it cannot be read.
  std::vector<uint32_t> screenshot() const {
    std::string command = "/usr/bin/import -display " + display_ + " -window root -depth 8 rgb:- 2>/dev/null";
    std::vector<uint32_t> pixels;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return pixels;
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), pipe);
    pclose(pipe);
    if (got != bytes.size()) return pixels;
    for (size_t i = 0; i < bytes.size(); i += 3)
      pixels.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
    return pixels;
  }

  static constexpr int width = 1024;
  static constexpr int height = 768;

private:
  std::string display_;
  pid_t pid_ = 0;
  bool ready_ = false;
};

void setOrUnsetEnv(const char* name, const std::string& value, bool wasSet) {
  if (wasSet)
    setenv(name, value.c_str(), 1);
  else
    unsetenv(name);
}

// Windowed, the content sits in the window where it was placed; full
// screen, the window covers the display and the content sits at its offset,
// even with nobody there to honour the full-screen request.
TEST(BareXServerWindowTest, ContentLandsWhereTheLayoutPutsIt) {
  BareXServer server;
  if (!server.ready()) GTEST_SKIP() << "no Xvfb or ImageMagick";
  const char* names[] = {"DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"};
  std::string saved[3];
  bool wasSet[3];
  for (int i = 0; i < 3; i++) {
    const char* value = getenv(names[i]);
    wasSet[i] = value != nullptr;
    if (value != nullptr) saved[i] = value;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // The software renderer keeps the GL driver out of sanitizer runs and
  // lands as far off as GL does when the window is not where SDL thinks.
  setenv("SDL_RENDER_DRIVER", "software", 1);

  OsFrame::shared()->reset();
  OsWindow::prepare();
  std::thread thread([] { OsWindow::run("Window test"); });
  bool created = OsWindow::waitUntilCreated();
  if (created) {
    std::vector<uint32_t> white(800 * 600, 0xFFFFFFu);
    OsFrame::shared()->copyIn(0, 0, white.data(), 800, 600, 0, 0, 800, 600);
    auto expectContentAt = [&](int left, int top, const char* what) {
      int w = 0, h = 0;
      uint32_t scratch = 0;
      // A read-back presents, so the server has the latest picture; the
      // server may show it a little later on a busy machine.
      std::vector<uint32_t> screen;
      auto at = [&](int x, int y) { return screen[size_t(y) * BareXServer::width + size_t(x)]; };
      for (int attempt = 0; attempt < 50; attempt++) {
        OsWindow::outputSize(w, h);
        OsWindow::readBack(&scratch, 1, 1);
        screen = server.screenshot();
        if (screen.size() == size_t(BareXServer::width) * BareXServer::height && at(left, top) == 0xFFFFFFu &&
            at(left + 799, top + 599) == 0xFFFFFFu)
          break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ASSERT_EQ(screen.size(), size_t(BareXServer::width) * BareXServer::height) << what;
      EXPECT_EQ(at(left, top), 0xFFFFFFu) << what;
      EXPECT_EQ(at(left + 799, top + 599), 0xFFFFFFu) << what;
      EXPECT_EQ(at(left - 1, top), 0u) << what;
      EXPECT_EQ(at(left, top - 1), 0u) << what;
      EXPECT_EQ(at(left + 800, top + 599), 0u) << what;
      EXPECT_EQ(at(left + 799, top + 600), 0u) << what;
    };
    OsWindowLayout windowed;
    windowed.windowX = 112;
    windowed.windowY = 84;
    OsWindow::setLayout(windowed);
    OsWindow::show(OsWindow::showNormal, false);
    expectContentAt(112, 84, "windowed");
    OsWindowLayout fullScreen;
    fullScreen.fullScreen = true;
    fullScreen.clientWidth = 1024;
    fullScreen.clientHeight = 768;
    fullScreen.contentX = 112;
    fullScreen.contentY = 84;
    OsWindow::setLayout(fullScreen);
    expectContentAt(112, 84, "full screen");
    OsWindow::setLayout(windowed);
    expectContentAt(112, 84, "windowed again");
    OsWindow::quit();
  }
  thread.join();
  OsFrame::shared()->reset();
  for (int i = 0; i < 3; i++) setOrUnsetEnv(names[i], saved[i], wasSet[i]);
  ASSERT_TRUE(created) << OsWindow::lastError();
}

// The window's app id on Wayland must name the desktop entry the package
// installs, or the compositor shows it without the entry's name and icon; a
// value the user exported is left alone.
TEST(WindowIdentityTest, WaylandAppIdNamesTheDesktopEntry) {
  const char* variable = "SDL_VIDEO_WAYLAND_WMCLASS";
  std::string entry = std::string(TEST_DATA_DIR) + "/../data/desktop/" + OsWindow::desktopEntryId + ".desktop";
  EXPECT_EQ(access(entry.c_str(), R_OK), 0) << entry;
  {
    ScopedEnv restore(variable, "");
    unsetenv(variable);
    OsWindow::prepare();
    const char* appId = getenv(variable);
    ASSERT_NE(appId, nullptr);
    EXPECT_STREQ(appId, OsWindow::desktopEntryId);
  }
  {
    ScopedEnv chosen(variable, "user.Chosen");
    OsWindow::prepare();
    EXPECT_STREQ(getenv(variable), "user.Chosen");
  }
}

TEST(KeysTest, VirtualKeysFollowWindows) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    int virtualKey;
  };
  const Case cases[] = {
      {'a', SDL_SCANCODE_Q, 'A'},  // the letter the layout puts there (AZERTY)
      {'&', SDL_SCANCODE_1, '1'},  // the digit row keeps its digits
      {SDLK_UNKNOWN, SDL_SCANCODE_W, 'W'},
      {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_RALT, SDL_SCANCODE_RALT, 18},
      {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, 101},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(osVirtualKeyFor(c.sym, c.scancode), c.virtualKey) << c.scancode;
  EXPECT_EQ(osControlCharacterFor('C', true, false), 3);
  EXPECT_EQ(osControlCharacterFor('C', true, true), 0);
  EXPECT_EQ(osControlCharacterFor(8, false, false), 8);
  EXPECT_EQ(osControlCharacterFor('C', false, false), 0);
  EXPECT_EQ(osControlCharacterFor(46, false, false), 0);
}

}  // namespace
