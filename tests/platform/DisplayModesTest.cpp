// Display-mode scoring, the mode choice and the full-screen switches, on
// made-up desktops (no window: the layout orders then do nothing).
#include <gtest/gtest.h>

#include <initializer_list>

#include "os/Window.h"
#include "platform/Parameters.h"
#include "platform/loader/LoaderApp_1.h"
#include "platform/loader/Screen.h"

// A screen whose system modes are a fixed list.
class test_FixedScreen : public rt_loader_Screen {
  J_CLASS(test_FixedScreen)
public:
  test_FixedScreen(rt_Parameters* preferences, rt_loader_Screen_DM* desktop)
      : rt_loader_Screen(preferences, desktop) {}

  rt_loader_Screen_DM* getMode(jint index) override {
    if (index == -1) return currentMode;
    if (modes == nullptr || index < 0 || index >= modes->length) return nullptr;
    return static_cast<rt_loader_Screen_DM*>(modes->data[index]);
  }

  jObjectArray* modes = nullptr;
};

J_DEFINE_CLASS(test_FixedScreen, rt_loader_Screen, nullptr)

namespace {

struct Mode {
  jint width, height, depth, frequency;
};

class DisplayModesTest : public ::testing::Test {
protected:
  void SetUp() override {
    rt_loader_LoaderApp_1::resetState();
    preferences = jnew<rt_FileParameters>();
  }

  test_FixedScreen* screenFor(Mode desktop, std::initializer_list<Mode> modes) {
    auto* screen = jnew<test_FixedScreen>(
        preferences, jnew<rt_loader_Screen_DM>(nullptr, desktop.width, desktop.height, desktop.depth,
                                               desktop.frequency));
    screen->modes = jNewArray<java_lang_Object*>(jint(modes.size()));
    jint i = 0;
    for (const Mode& m : modes)
      screen->modes->data[i++] = jnew<rt_loader_Screen_DM>(screen, m.width, m.height, m.depth, m.frequency);
    rt_loader_LoaderApp_1::screen = screen;
    return screen;
  }

  java_lang_String* preference(const char* key) {
    return preferences->get(jStringFromAnsi(key, jint(strlen(key))));
  }
  bool preferenceIs(const char* key, const char* value) {
    java_lang_String* stored = preference(key);
    return stored != nullptr && stored->equals(jStringFromAnsi(value, jint(strlen(value))));
  }

  void TearDown() override { rt_loader_LoaderApp_1::screen = nullptr; }

  rt_FileParameters* preferences = nullptr;
};

bool is(rt_loader_Screen_DM* mode, jint width, jint height) {
  return mode != nullptr && mode->width == width && mode->height == height;
}

TEST_F(DisplayModesTest, ADesktopOf800By600FitsAndStaysFullScreen) {
  test_FixedScreen* screen = screenFor({800, 600, 32, 60}, {{800, 600, 32, 60}, {640, 480, 32, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->state, rt_loader_Screen::STATE_FITS);
  EXPECT_TRUE(is(screen->bestMode, 800, 600));
  EXPECT_EQ(screen->bestScore, 0.0f);
  EXPECT_TRUE(screen->fullScreenWish);
  EXPECT_FALSE(screen->switchedAtStart);
  EXPECT_FALSE(screen->canSwitchFullScreen());
  screen->resumeFullScreen();
  EXPECT_TRUE(screen->fullScreen);
  screen->setFullScreen(false, false);
  EXPECT_TRUE(screen->fullScreen);
  EXPECT_EQ(preference("FullScreen"), nullptr);
}

TEST_F(DisplayModesTest, AWideDesktopPicksAnUndistortedAndAStretchedCandidate) {
  test_FixedScreen* screen =
      screenFor({1920, 1080, 32, 60}, {{800, 600, 32, 60}, {1024, 768, 32, 60}, {1280, 720, 32, 60}});
  auto* modes = screen->modes;
  EXPECT_NEAR(static_cast<rt_loader_Screen_DM*>(modes->data[0])->score(false), 2.0f / 3.0f, 1e-5);
  EXPECT_NEAR(static_cast<rt_loader_Screen_DM*>(modes->data[1])->score(false), 0.885417f, 1e-5);
  EXPECT_NEAR(static_cast<rt_loader_Screen_DM*>(modes->data[2])->score(false), 1.0f / 6.0f, 1e-5);
  screen->chooseModes();
  EXPECT_EQ(screen->state, rt_loader_Screen::STATE_SWITCH);
  EXPECT_TRUE(is(screen->bestMode, 1280, 720));
  EXPECT_TRUE(is(screen->distortedMode, 800, 600));
  EXPECT_EQ(screen->distortedScore, 0.0f);
  EXPECT_TRUE(screen->fullScreenWish);  // "FullScreen" missing means true
  EXPECT_TRUE(screen->switchedAtStart);
  EXPECT_FALSE(screen->useDistorted);
  EXPECT_TRUE(screen->canSwitchFullScreen());

  screen->setFullScreen(true, false);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 240);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetY, 60);
  EXPECT_EQ(rt_loader_LoaderApp_1::expectedWidth, 1280);
  EXPECT_TRUE(preferenceIs("FullScreen", "true"));
  EXPECT_TRUE(preferenceIs("FullScreenDistorted", "false"));
  // Changing only the distortion while full screen switches again.
  screen->setFullScreen(true, true);
  EXPECT_TRUE(screen->useDistorted);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 0);
  EXPECT_EQ(rt_loader_LoaderApp_1::expectedWidth, 800);
  EXPECT_TRUE(preferenceIs("FullScreenDistorted", "true"));
  screen->setFullScreen(false, true);
  EXPECT_FALSE(screen->fullScreen);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 0);
  EXPECT_EQ(rt_loader_LoaderApp_1::expectedHeight, 600);
  EXPECT_TRUE(preferenceIs("FullScreen", "false"));
}

TEST_F(DisplayModesTest, A1024By768DesktopSwitchesInto800By600) {
  test_FixedScreen* screen = screenFor({1024, 768, 32, 60}, {{1024, 768, 32, 60}, {800, 600, 32, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->state, rt_loader_Screen::STATE_SWITCH);
  EXPECT_TRUE(is(screen->bestMode, 800, 600));
  EXPECT_EQ(screen->bestScore, 0.0f);
  EXPECT_EQ(screen->distortedMode, nullptr);  // same shape as the best
  EXPECT_FALSE(screen->useDistorted);
  screen->setFullScreen(true, false);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 0);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetY, 0);
}

TEST_F(DisplayModesTest, EqualScoresPreferTheDesktopsRate) {
  for (bool sixtyFirst : {true, false}) {
    test_FixedScreen* screen =
        sixtyFirst ? screenFor({1024, 768, 32, 60}, {{800, 600, 32, 60}, {800, 600, 32, 75}})
                   : screenFor({1024, 768, 32, 60}, {{800, 600, 32, 75}, {800, 600, 32, 60}});
    screen->chooseModes();
    ASSERT_NE(screen->bestMode, nullptr);
    EXPECT_EQ(screen->bestMode->frequency, 60) << sixtyFirst;
  }
  // Above the desktop's rate, a mode beats only one whose rate is higher
  // still: the rate nearest the desktop's wins either way.
  for (bool lowerFirst : {true, false}) {
    test_FixedScreen* screen =
        lowerFirst ? screenFor({1024, 768, 32, 60}, {{800, 600, 32, 72}, {800, 600, 32, 85}})
                   : screenFor({1024, 768, 32, 60}, {{800, 600, 32, 85}, {800, 600, 32, 72}});
    screen->chooseModes();
    EXPECT_EQ(screen->bestMode->frequency, 72) << lowerFirst;
  }
}

TEST_F(DisplayModesTest, EqualRatesPreferTheDesktopsDepth) {
  test_FixedScreen* screen = screenFor({1024, 768, 16, 60}, {{800, 600, 16, 60}, {800, 600, 32, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->bestMode->depth, 16);
  // A palette desktop takes the deeper mode.
  screen = screenFor({1024, 768, 8, 60}, {{800, 600, 16, 60}, {800, 600, 32, 60}, {800, 600, 8, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->bestMode->depth, 32);
}

TEST_F(DisplayModesTest, WithoutAUsableModeTheProgramStaysWindowed) {
  test_FixedScreen* screen = screenFor({640, 480, 32, 60}, {{640, 480, 32, 60}, {1024, 768, 8, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->state, rt_loader_Screen::STATE_SWITCH);
  EXPECT_EQ(screen->bestMode, nullptr);
  EXPECT_FALSE(screen->fullScreenWish);
  EXPECT_FALSE(screen->canSwitchFullScreen());
  screen->setFullScreen(true, false);
  EXPECT_FALSE(screen->fullScreen);
  EXPECT_EQ(preference("FullScreen"), nullptr);
}

TEST_F(DisplayModesTest, StoredPreferencesDecideTheStart) {
  preferences->set("FullScreen"_j, "FALSE"_j);
  preferences->set("FullScreenDistorted"_j, "True"_j);
  test_FixedScreen* screen =
      screenFor({1920, 1080, 32, 60}, {{800, 600, 32, 60}, {1280, 720, 32, 60}});
  screen->chooseModes();
  EXPECT_FALSE(screen->fullScreenWish);
  EXPECT_FALSE(screen->switchedAtStart);
  EXPECT_TRUE(screen->useDistorted);
}

TEST_F(DisplayModesTest, ALargeDesktopThatIsTheBestModeCanBeLeft) {
  // The desktop is the only usable mode: no switch needed, the picture is
  // centred in it.
  test_FixedScreen* screen = screenFor({1024, 768, 32, 60}, {{1024, 768, 32, 60}, {1600, 1200, 32, 60}});
  screen->chooseModes();
  EXPECT_EQ(screen->state, rt_loader_Screen::STATE_LARGER);
  EXPECT_TRUE(screen->canSwitchFullScreen());
  screen->setFullScreen(true, false);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 112);
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetY, 84);
  EXPECT_TRUE(preferenceIs("FullScreen", "true"));
  screen->setFullScreen(false, false);
  EXPECT_FALSE(screen->fullScreen);
}

TEST_F(DisplayModesTest, LeavingTheProgramGivesTheDisplayBackUntilItReturns) {
  test_FixedScreen* screen =
      screenFor({1920, 1080, 32, 60}, {{800, 600, 32, 60}, {1280, 720, 32, 60}});
  screen->chooseModes();
  rt_loader_LoaderApp_1::shown = true;
  rt_loader_LoaderApp_1::handleWindowEvent(rt_loader_LoaderApp_1::WINDOW_ACTIVATED, 0);
  EXPECT_TRUE(screen->fullScreen);
  EXPECT_TRUE(preferenceIs("FullScreen", "true"));
  rt_loader_LoaderApp_1::handleWindowEvent(rt_loader_LoaderApp_1::WINDOW_DEACTIVATED, 0);
  EXPECT_FALSE(screen->fullScreen);
  EXPECT_TRUE(screen->fullScreenWish);
  EXPECT_TRUE(preferenceIs("FullScreen", "false"));
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 0);
  rt_loader_LoaderApp_1::handleWindowEvent(rt_loader_LoaderApp_1::WINDOW_ACTIVATED, 0);
  EXPECT_TRUE(screen->fullScreen);
  EXPECT_TRUE(preferenceIs("FullScreen", "true"));
  EXPECT_EQ(rt_loader_LoaderApp_1::contentOffsetX, 240);
  // The toggle goes through the window rules as 221.
  screen->setFullScreenMode(-1);
  EXPECT_FALSE(screen->fullScreen);
  screen->setFullScreenMode(1);
  EXPECT_TRUE(screen->fullScreen);
}

}  // namespace
