// The display's modes come from the window thread's one start of SDL video;
// asking for them never starts video itself.
#include "os/Display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "os/Window.h"

namespace {

TEST(DisplayTest, TheModesAreKnownOnlyWhileTheWindowThreadHasTheDisplayOpen) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  OsDisplayMode mode;
  int w = 0, h = 0;
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_FALSE(osDisplayMode(-1, mode));
  EXPECT_FALSE(osDisplayMode(0, mode));
  EXPECT_FALSE(osDesktopUsableSize(w, h));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "a display question started video";

  OsWindow::prepare();
  std::thread window([] { OsWindow::run("Display test"); });
  ASSERT_TRUE(OsWindow::waitUntilCreated()) << OsWindow::lastError();
  ASSERT_TRUE(osDisplayMode(-1, mode));
  EXPECT_GT(mode.width, 0);
  EXPECT_GT(mode.height, 0);
  OsDisplayMode first;
  EXPECT_TRUE(osDisplayMode(0, first));
  EXPECT_FALSE(osDisplayMode(100000, first));
  EXPECT_TRUE(osDesktopUsableSize(w, h));
  EXPECT_EQ(w, mode.width);
  OsWindow::quit();
  window.join();

  EXPECT_FALSE(osDisplayMode(-1, mode));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
