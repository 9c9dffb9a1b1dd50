// The whole road of a picture, headless: the display's own modes, the window
// thread, a paint request through the pump, the host painting into the
// shared frame, the window thread presenting it; then full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "os/Frame.h"
#include "os/Window.h"
#include "platform/loader/LoaderApp_1.h"
#include "platform/loader/Screen.h"

namespace {

using W = rt_loader_LoaderApp_1;

constexpr uint32_t paintColour = 0xFF3366CCu;

// Paints every requested rectangle of the content in one colour.
class PaintingHost final : public rt_loader_WindowHost {
public:
  jint deliverEvent(jint, jint, jint, jint) override { return 0; }
  void paint(jint x1, jint y1, jint x2, jint y2) override {
    paints++;
    std::vector<uint32_t> block(800 * 600, paintColour);
    OsFrame::shared()->copyIn(x1, y1, block.data(), 800, 600, 0, 0, x2 - x1, y2 - y1);
  }
  jboolean isRunning() override { return true; }
  void exit(jint) override {}
  void openExternal(jint) override {}
  int paints = 0;
};

bool readWhole(std::vector<uint32_t>& pixels, int& w, int& h, int notW, int notH) {
  for (int tries = 0; tries < 200; tries++) {
    if (!OsWindow::outputSize(w, h)) return false;
    if (w != notW || h != notH) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pixels.assign(size_t(w) * size_t(h), 0);
  return OsWindow::readBack(pixels.data(), w, h);
}

TEST(WindowSmokeTest, APaintRequestEndsOnTheScreenWindowedAndFullScreen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  W::resetState();
  OsFrame::shared()->reset();
  PaintingHost host;
  // The window thread opens the display; the screen reads its modes from it.
  W::startWindowThread(&host, nullptr);
  auto* screen = jnew<rt_loader_Screen>(nullptr);
  screen->chooseModes();
  ASSERT_NE(screen->currentMode, nullptr);
  // Start windowed even where a real display gives the window the focus.
  screen->fullScreenWish = false;
  W::screen = screen;
  W::showWindow(OsWindow::showNormal, true);
  OsWindow::setTitle("smoke");  // every event so far is translated
  W::pumpEvents();
  EXPECT_GT(host.paints, 0);

  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(readWhole(pixels, w, h, 0, 0));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(pixels[300 * 800 + 400] & 0xFFFFFF, paintColour & 0xFFFFFF);

  // The offscreen display (1024 x 768) fits 800 x 600; others may not.
  if (screen->bestMode != nullptr) {
    W::handleWindowEvent(W::FULL_SCREEN_ON, 0);
    EXPECT_TRUE(screen->fullScreen);
    rt_loader_Screen_DM* mode = screen->fullScreenMode();
    EXPECT_EQ(W::contentOffsetX, (mode->width - 800) >> 1);
    ASSERT_TRUE(readWhole(pixels, w, h, 800, 600));
    // The content's centre is the output's centre; its corner keeps its
    // offset (scaled from the mode to the output).
    EXPECT_EQ(pixels[size_t(h / 2) * size_t(w) + size_t(w / 2)] & 0xFFFFFF, paintColour & 0xFFFFFF);
    if (W::contentOffsetX > 2) {
      EXPECT_EQ(pixels[size_t(h / 2) * size_t(w)] & 0xFFFFFF, 0u);
    }
  }
  OsWindow::quit();
  W::pumpEvents();
  W::host = nullptr;
  W::screen = nullptr;
  W::resetState();
}

}  // namespace
