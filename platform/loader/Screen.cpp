#include "platform/loader/Screen.h"

#include <cmath>

#include "os/Display.h"
#include "os/Window.h"
#include "platform/Parameters.h"
#include "platform/loader/LoaderApp_1.h"

J_DEFINE_CLASS(rt_loader_Screen_DM, java_lang_Object, nullptr)
J_DEFINE_CLASS(rt_loader_Screen, java_lang_Object, nullptr)

namespace {

constexpr jint contentWidth = 800;
constexpr jint contentHeight = 600;

bool sameShape(rt_loader_Screen_DM* a, rt_loader_Screen_DM* b) {
  return a->width == b->width && a->height == b->height && a->depth == b->depth;
}

}  // namespace

// ---- one mode -----------------------------------------------------------------

jfloat rt_loader_Screen_DM::score(jboolean distorted) {
  if (width <= 0 || height <= 0) return 1;
  jfloat r = jfloat(contentWidth) / jfloat(width);
  jfloat s = jfloat(contentHeight) / jfloat(height);
  if (distorted) {
    jfloat c = std::sqrt(r * s);
    return c < 0.75f ? 1.0f : 1.0f - c;
  }
  jfloat d = r > s ? r : s;
  if (d < 0.75f) return 1;
  rt_loader_Screen_DM* desktop = screen->currentMode;
  // Each step away from the desktop's aspect ratio costs twice the relative
  // difference.
  jfloat aspect = (jfloat(desktop->width) * jfloat(height)) / (jfloat(desktop->height) * jfloat(width));
  return 2.0f * std::fabs(1.0f - aspect) + 1.0f - d;
}

jint rt_loader_Screen_DM::isBetterThan(jboolean distorted, rt_loader_Screen_DM* other) {
  if (width < contentWidth || height < contentHeight || depth <= 8) return 0;
  jfloat s = score(distorted);
  if (!(s < 1.0f)) return 0;
  jint better = s == 0.0f ? 1 : -1;
  jfloat b = distorted ? screen->distortedScore : screen->bestScore;
  if (s < b || other == nullptr) return better;
  if (s > b) return 0;
  // Equal scores: prefer a rate the desktop runs at, then the higher one.
  jint desktopRate = screen->currentMode->frequency;
  jint otherRate = other->frequency;
  if (frequency <= desktopRate) {
    if (otherRate > desktopRate || frequency > otherRate) return better;
    if (frequency < otherRate) return 0;
  } else {
    if (otherRate > frequency) return better;
    if (otherRate < frequency) return 0;
  }
  // Equal rates: the desktop's depth, else (on palette desktops) the deeper.
  jint desktopDepth = screen->currentMode->depth;
  if (depth == desktopDepth) return better;
  rt_loader_Screen_DM* best = screen->bestMode;
  if (desktopDepth <= 8 && depth <= 32 && best != nullptr && depth > best->depth) return better;
  return 0;
}

// ---- the screen -----------------------------------------------------------------

rt_loader_Screen::rt_loader_Screen(rt_Parameters* preferences) : preferences(preferences) {
  currentMode = getMode(-1);
  // Without a display to ask, the picture's own size stands in.
  if (currentMode == nullptr) currentMode = jnew<rt_loader_Screen_DM>(this, contentWidth, contentHeight, 32, 0);
}

rt_loader_Screen::rt_loader_Screen(rt_Parameters* preferences, rt_loader_Screen_DM* current)
    : currentMode(current), preferences(preferences) {
  current->screen = this;
}

rt_loader_Screen_DM* rt_loader_Screen::getMode(jint index) {
  OsDisplayMode mode;
  if (!osDisplayMode(index, mode)) return nullptr;
  return jnew<rt_loader_Screen_DM>(this, mode.width, mode.height, mode.depth, mode.frequency);
}

void rt_loader_Screen::promoteDistorted() {
  bestMode = distortedMode;
  bestScore = distortedMode->score(false);
  distortedMode = nullptr;
}

void rt_loader_Screen::chooseModes() {
  bestScore = 1;
  distortedScore = 1;
  if (currentMode->isBetterThan(false, nullptr) == 1) {
    bestMode = currentMode;
    bestScore = 0;
    state = STATE_FITS;
  } else {
    state = STATE_SWITCH;
    for (jint i = 0;; i++) {
      rt_loader_Screen_DM* mode = getMode(i);
      if (mode == nullptr) break;
      if (mode->isBetterThan(false, bestMode) != 0) {
        bestMode = mode;
        bestScore = mode->score(false);
      }
      if (mode->isBetterThan(true, distortedMode) != 0) {
        distortedMode = mode;
        distortedScore = mode->score(true);
      }
    }
    if (distortedMode != nullptr && bestMode == nullptr) promoteDistorted();
    if (distortedMode != nullptr && sameShape(bestMode, distortedMode)) distortedMode = nullptr;
    if (bestMode != nullptr && sameShape(bestMode, currentMode)) {
      if (distortedMode != nullptr)
        promoteDistorted();
      else
        state = STATE_FITS;
    }
  }
  if (state != STATE_SWITCH && currentMode->width > contentWidth && currentMode->height > contentHeight)
    state = STATE_LARGER;
  chooseInitialWish();
  chooseDistortion();
}

jboolean rt_loader_Screen::preferenceIsTrue(java_lang_String* key, jboolean whenMissing) {
  java_lang_String* value = preferences != nullptr ? preferences->get(key) : nullptr;
  if (value == nullptr) return whenMissing;
  return value->equalsIgnoreCase("true"_j);
}

void rt_loader_Screen::chooseInitialWish() {
  jboolean wish;
  if (state == STATE_FITS)
    wish = true;
  else if (state == STATE_SWITCH && bestMode == nullptr)
    wish = false;
  else
    wish = preferenceIsTrue("FullScreen"_j, true);
  fullScreenWish = wish;
  if (wish && state == STATE_SWITCH) switchedAtStart = true;
}

void rt_loader_Screen::chooseDistortion() {
  if (distortedMode != nullptr)
    useDistorted = preferenceIsTrue("FullScreenDistorted"_j, false);
  else
    useDistorted = bestScore != 0;
}

void rt_loader_Screen::storePreference(java_lang_String* key, jboolean value) {
  if (preferences != nullptr) preferences->set(key, value ? "true"_j : "false"_j);
}

jboolean rt_loader_Screen::canSwitchFullScreen() { return state <= STATE_SWITCH && bestMode != nullptr; }

rt_loader_Screen_DM* rt_loader_Screen::fullScreenMode() {
  if (distortedMode != nullptr && useDistorted) return distortedMode;
  return bestMode != nullptr ? bestMode : currentMode;
}

void rt_loader_Screen::setFullScreen(jboolean on, jboolean distorted) {
  bool distortionChanges = on && fullScreen && distortedMode != nullptr && distorted != useDistorted;
  if (on == fullScreen && !distortionChanges) return;
  if (on && state == STATE_SWITCH && bestMode == nullptr) return;
  if (!on && state == STATE_FITS) return;
  if (state <= STATE_SWITCH && bestMode != nullptr) {
    storePreference("FullScreen"_j, on);
    if (on && distortedMode != nullptr) {
      storePreference("FullScreenDistorted"_j, distorted);
      useDistorted = distorted;
    }
  }
  fullScreen = on;
  applyMode(on);
}

// The display itself is never switched: the layout shows the chosen mode's
// pixels scaled over the desktop, so turning off needs no restore.
void rt_loader_Screen::applyMode(jboolean) { layoutWindow(); }

void rt_loader_Screen::setFullScreenMode(jint mode) {
  jboolean on = mode > 0 ? true : mode == 0 ? false : !fullScreen;
  rt_loader_LoaderApp_1::handleWindowEvent(on ? rt_loader_LoaderApp_1::FULL_SCREEN_ON
                                              : rt_loader_LoaderApp_1::FULL_SCREEN_OFF,
                                           0);
}

void rt_loader_Screen::layoutWindow() {
  OsWindowLayout layout;
  jint offsetX = 0, offsetY = 0, clientW = contentWidth, clientH = contentHeight;
  if (fullScreen) {
    rt_loader_Screen_DM* mode = fullScreenMode();
    clientW = mode->width;
    clientH = mode->height;
    offsetX = (clientW - contentWidth) >> 1;
    offsetY = (clientH - contentHeight) >> 1;
  } else {
    int usableW = 0, usableH = 0;
    if (!osDesktopUsableSize(usableW, usableH)) {
      usableW = currentMode->width;
      usableH = currentMode->height;
    }
    layout.windowX = (usableW - contentWidth) >> 1;
    layout.windowY = (usableH - contentHeight) >> 1;
    if (layout.windowX < 0) layout.windowX = 0;
    if (layout.windowY < 0) layout.windowY = 0;
  }
  layout.fullScreen = fullScreen;
  layout.clientWidth = clientW;
  layout.clientHeight = clientH;
  layout.contentX = offsetX;
  layout.contentY = offsetY;
  rt_loader_LoaderApp_1::expectedWidth = clientW;
  rt_loader_LoaderApp_1::expectedHeight = clientH;
  rt_loader_LoaderApp_1::contentOffsetX = offsetX;
  rt_loader_LoaderApp_1::contentOffsetY = offsetY;
  OsWindow::setLayout(layout);
}

void rt_loader_Screen::suspendFullScreen() {
  if (!fullScreen) return;
  fullScreenWish = true;
  if (state <= STATE_SWITCH) {
    if (bestMode != nullptr) storePreference("FullScreen"_j, false);
    fullScreen = false;
    layoutWindow();
  }
  rt_loader_LoaderApp_1::showWindow(OsWindow::showMinimised, false);
}

void rt_loader_Screen::resumeFullScreen() {
  if (!fullScreenWish) return;
  fullScreenWish = false;
  if (fullScreen) return;
  if (state == STATE_SWITCH && bestMode == nullptr) return;
  if (state <= STATE_SWITCH && bestMode != nullptr) {
    storePreference("FullScreen"_j, true);
    if (distortedMode != nullptr) storePreference("FullScreenDistorted"_j, useDistorted);
  }
  fullScreen = true;
  layoutWindow();
}
