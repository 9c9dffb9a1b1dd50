// Synthetic SDL input for the tests that drive the window thread: each call
// pushes one event addressed to the program's window onto SDL's queue.
//
// Window orders share that queue, so once an order is carried out
// (OsWindow::setTitle waits for it) every event pushed before it has been
// translated into messages for the main thread.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "os/Window.h"

namespace sdl_events {

inline void pushKey(uint32_t type, SDL_Keycode sym, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.windowID = OsWindow::sdlWindowId();
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

inline void keyDown(SDL_Keycode sym, SDL_Scancode scancode) { pushKey(SDL_KEYDOWN, sym, scancode); }
inline void keyUp(SDL_Keycode sym, SDL_Scancode scancode) { pushKey(SDL_KEYUP, sym, scancode); }

inline void pushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = OsWindow::sdlWindowId();
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  SDL_PushEvent(&event);
}

inline void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = OsWindow::sdlWindowId();
  event.window.event = id;
  SDL_PushEvent(&event);
}

inline void pushButton(uint32_t type, uint8_t button, int x, int y, int clicks) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = OsWindow::sdlWindowId();
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = uint8_t(clicks);
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

inline void pushMotion(int x, int y, uint32_t state) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = OsWindow::sdlWindowId();
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = state;
  SDL_PushEvent(&event);
}

// notches > 0 turn the wheel away from the user.
inline void pushWheel(int notches, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = OsWindow::sdlWindowId();
  event.wheel.y = notches;
  event.wheel.mouseX = x;
  event.wheel.mouseY = y;
  SDL_PushEvent(&event);
}

// A left click (press and release) at x, y; clicks 2 makes it the second of
// a double click.
inline void click(int x, int y, int clicks = 1) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y, clicks);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y, clicks);
}

}  // namespace sdl_events
