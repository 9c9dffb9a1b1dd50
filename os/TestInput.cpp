#include "os/TestInput.h"

#include <SDL.h>

#include <atomic>

#include "os/Window.h"

namespace {

// Pushes not yet waited for by settle(); any thread may push.
std::atomic<unsigned> unsettledPushes{0};

void push(SDL_Event& event) {
  if (SDL_PushEvent(&event) == 1) unsettledPushes.fetch_add(1);
}

void windowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = OsWindow::sdlWindowId();
  event.window.event = id;
  push(event);
}

}  // namespace

bool OsTestInput::key(const char* name, bool down) {
  SDL_Keycode sym = SDL_GetKeyFromName(name);
  if (sym == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = OsWindow::sdlWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  push(event);
  return true;
}

void OsTestInput::text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = OsWindow::sdlWindowId();
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  push(event);
}

void OsTestInput::mouseMove(int x, int y, bool leftHeld) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = OsWindow::sdlWindowId();
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  push(event);
}

void OsTestInput::mouseButton(int x, int y, bool down, bool left) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = OsWindow::sdlWindowId();
  event.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  push(event);
}

void OsTestInput::wheel(int x, int y, int notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = OsWindow::sdlWindowId();
  event.wheel.y = notches;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  push(event);
}

void OsTestInput::closeWindow() { windowEvent(SDL_WINDOWEVENT_CLOSE); }

void OsTestInput::focus(bool gained) { windowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST); }

void OsTestInput::minimise(bool minimised) {
  windowEvent(minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

// A frame without input costs no round trip to the window thread.
void OsTestInput::settle() {
  if (unsettledPushes.exchange(0) != 0) OsWindow::settle();
}
