// The shell's calls into the window thread (rt_loader_LoaderApp_1), the
// display modes (rt_loader_Screen) and the preferences, kept in one place.
// The window state itself lives with the window thread.
#include <cstring>

#include "os/EmbeddedResources.h"
#include "os/Frame.h"
#include "os/Window.h"
#include "platform/Parameters.h"
#include "platform/image/Image.h"
#include "platform/image/ImageResourceDecoder.h"
#include "platform/loader/LoaderApp.h"
#include "platform/loader/LoaderApp_1.h"
#include "platform/loader/Screen.h"

namespace {

// What the window events need of the shell; lives as long as the process.
class ShellWindowHost final : public rt_loader_WindowHost {
public:
  constexpr ShellWindowHost() = default;

  jint deliverEvent(jint id, jint modifiers, jint arg, jint when) override {
    rt_loader_LoaderApp* app = rt_loader_LoaderApp::application;
    if (app == nullptr || app->loadable == nullptr) return 0;
    return app->loadable->handleEvent(id, modifiers, arg, when);
  }

  void paint(jint x1, jint y1, jint x2, jint y2) override {
    rt_loader_LoaderApp* app = rt_loader_LoaderApp::application;
    if (app == nullptr) return;
    if (app->loadable != nullptr) {
      app->loadable->paint(OsFrame::shared(), x1, y1, x2, y2);
    } else {
      app->paintSplash(OsFrame::shared());
    }
  }

  jboolean isRunning() override {
    rt_loader_LoaderApp* app = rt_loader_LoaderApp::application;
    return app != nullptr && app->running;
  }

  void exit(jint code) override { rt_loader_LoaderApp::application->exit(code); }

  void openExternal(jint which) override { rt_loader_LoaderApp::openPopupLinkExternally(which); }
};

constinit ShellWindowHost windowHost;

}  // namespace

void rt_loader_LoaderApp::chooseScreenModes() {
  screen = jnew<rt_loader_Screen>(preferences);
  screen->chooseModes();
  rt_loader_LoaderApp_1::screen = screen;
}

jboolean rt_loader_LoaderApp::switchedModeAtStart() {
  return screen != nullptr && screen->switchedAtStart;
}

jboolean rt_loader_LoaderApp::isSwitchedFullScreen() {
  return screen != nullptr && screen->fullScreen && screen->state == rt_loader_Screen::STATE_SWITCH;
}

void rt_loader_LoaderApp::startWindowThread() {
  rt_loader_LoaderApp_1::startWindowThread(&windowHost, application->screen);
  windowHandle = jlong(OsWindow::sdlWindowId());
}

void rt_loader_LoaderApp::pumpEvents() {
  if (takeRaiseRequest()) OsWindow::raise();
  rt_loader_LoaderApp_1::pumpEvents();
}

void rt_loader_LoaderApp::showWindow(jint command, jboolean update) {
  rt_loader_LoaderApp_1::showWindow(command, update);
}

void rt_loader_LoaderApp::invalidateWindow() { rt_loader_LoaderApp_1::invalidateWindow(); }

void rt_loader_LoaderApp::setCursor(jint number) { rt_loader_LoaderApp_1::setCursor(number); }

jboolean rt_loader_LoaderApp::isWindowShown() { return rt_loader_LoaderApp_1::shown; }

void rt_loader_LoaderApp::setWindowShown(jboolean shown) { rt_loader_LoaderApp_1::shown = shown; }

jboolean rt_loader_LoaderApp::isPaused() {
  return !rt_loader_LoaderApp_1::shown || !rt_loader_LoaderApp_1::active ||
         rt_loader_LoaderApp_1::iconified;
}

void rt_loader_LoaderApp::layoutWindow() {
  if (screen != nullptr) screen->layoutWindow();
}

jint rt_loader_LoaderApp::handleWindowEvent(jint id, jint arg) {
  return rt_loader_LoaderApp_1::handleWindowEvent(id, arg);
}

void rt_loader_LoaderApp::setFullScreen(jint mode) {
  if (screen != nullptr) screen->setFullScreenMode(mode);
}

// The preference stays as the user left it: the screen forgets the
// preferences first (exit has already dropped them).
void rt_loader_LoaderApp::leaveFullScreenForExit() {
  if (screen == nullptr) return;
  screen->preferences = nullptr;
  if (!screen->fullScreen || screen->state > rt_loader_Screen::STATE_SWITCH) return;
  screen->fullScreen = false;
  screen->layoutWindow();
}

// What the component could not see while it was loading.
void rt_loader_LoaderApp::replayMissedEvents() {
  using Window = rt_loader_LoaderApp_1;
  if (Window::mouseInside) {
    jint x = Window::lastMouseX - Window::contentOffsetX;
    jint y = Window::lastMouseY - Window::contentOffsetY;
    loadable->handleEvent(Window::MOUSE_ENTERED, 0, (y << 16) + (x & 0xFFFF), 0);
  }
  if (Window::hasFocus) loadable->handleEvent(Window::FOCUS_GAINED, 0, 0, 0);
  if (!Window::active) loadable->handleEvent(Window::WINDOW_DEACTIVATED, 0, 0, 0);
  if (Window::iconified) loadable->handleEvent(Window::WINDOW_ICONIFIED, 0, 0, 0);
}

// The icon "#100", when the program has one: any picture format the image
// decoders know, given as ARGB pixels.
void rt_loader_LoaderApp::loadWindowIcons() {
  const os::EmbeddedResource* icon = os::findEmbeddedResource("#100");
  if (icon == nullptr) return;
  jbyteArray* data = loadBinResource("#100"_j);
  rt_image_Image* picture;
  try {
    picture = rt_image_ImageResourceDecoder::decodeImage(
        data, 0, data->length, rt_image_ImageResourceDecoder::kPngCode);
    picture = picture->expandPalette();
  } catch (java_lang_RuntimeException*) {
    return;  // the default icon stays
  }
  if (picture->offset != 0 || picture->scan != picture->width) return;
  OsWindow::setIcon(reinterpret_cast<const uint32_t*>(picture->pixels->data), picture->width,
                    picture->height);
}
