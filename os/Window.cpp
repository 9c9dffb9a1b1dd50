#include "os/Window.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "os/DisplayCache.h"
#include "os/Frame.h"
#include "os/Keys.h"

// ===========================================================================
// Sections: the main thread's queue; orders; window-thread state; input
// translation; picture; the window thread's loop; the public calls.
// ===========================================================================

namespace {

// ---- the main thread's queue ----------------------------------------------
// A fixed ring: the queue must exist before main and hold no heap storage.
// When the main thread stops draining (it hangs or exits), newer messages are
// dropped rather than growing without bound, as a Windows queue would.
constexpr int queueCapacity = 8192;

struct MessageQueue {
  std::mutex lock;
  OsWindowMessage ring[queueCapacity];
  int head = 0;  // oldest
  int count = 0;
};
constinit MessageQueue mainQueue;

// ---- orders -----------------------------------------------------------------
enum class OrderKind { show, layout, cursor, icon, title, raise, readBack, outputSize, getClipboard, setClipboard, settle, quit };

struct Order {
  explicit Order(OrderKind kind) : kind(kind) {}
  OrderKind kind;
  int number = 0;  // show command or cursor number
  bool flag = false;
  OsWindowLayout layout;
  const uint32_t* pixels = nullptr;
  uint32_t* into = nullptr;
  int width = 0, height = 0;
  const char* text = nullptr;
  std::string* clipboard = nullptr;
  bool result = false;
  bool done = false;
};

std::mutex orderCallLock;  // one order at a time
std::mutex orderLock;      // guards pendingOrder and done
std::condition_variable orderDone;
Order* pendingOrder = nullptr;

// 0 not made yet (or closed), 1 window exists, 2 closing, -1 could not be
// made.
std::atomic<int> windowState{0};
char errorText[256];
// The last failure was for want of a display (see headlessUnasked).
std::atomic<bool> displayMissing{false};
std::atomic<uint32_t> orderEvent{0};
std::atomic<uint32_t> frameEvent{0};
std::atomic<bool> framePending{false};
std::atomic<uint32_t> windowId{0};
std::atomic<bool> minimised{false};
std::atomic<bool> shownNow{false};

// ---- window-thread state ------------------------------------------------------
struct WindowThread {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  OsWindowLayout layout;
  bool running = false;
  // Keyboard and button state as this thread saw it in its own events, so
  // that synthetic events and real ones agree.
  int keyBits = 0;     // 1 Shift, 2 Ctrl, 8 Alt
  int buttonBits = 0;  // 16 left, 4 right
  bool altGrDown = false;
  SDL_Cursor* cursors[15] = {};
  int cursorNumber = 0;
  // The whole picture has been presented since the window (or its surface)
  // was made, and the renderer keeps it (see presentChanges).
  bool wholeShown = false;
  bool keepsPicture = false;
};
WindowThread self;  // window thread only
uint32_t staging[OsWindow::contentWidth * OsWindow::contentHeight];

void post(int kind, int a = 0, int b = 0, int c = 0, int d = 0) {
  OsWindowMessage message;
  message.kind = kind;
  message.a = a;
  message.b = b;
  message.c = c;
  message.d = d;
  OsWindow::postToMain(message);
}

void recordError(const char* what) {
  std::snprintf(errorText, sizeof errorText, "%s: %s", what, SDL_GetError());
}

// ---- input translation --------------------------------------------------------

bool isOurs(uint32_t id) { return id == windowId.load(); }

// Window coordinates (SDL points) to client coordinates: in full screen the
// whole output shows the emulated mode.
void toClient(int x, int y, int& cx, int& cy) {
  if (!self.layout.fullScreen) {
    cx = x;
    cy = y;
    return;
  }
  int w = 1, h = 1;
  SDL_GetWindowSize(self.window, &w, &h);
  cx = w > 0 ? int(int64_t(x) * self.layout.clientWidth / w) : x;
  cy = h > 0 ? int(int64_t(y) * self.layout.clientHeight / h) : y;
}

int keyBitsFromSdl(SDL_Keymod mod) {
  int bits = 0;
  if (mod & KMOD_SHIFT) bits |= 1;
  if (mod & KMOD_CTRL) bits |= 2;
  if (mod & KMOD_ALT) bits |= 8;
  return bits;
}

int mouseFlags() { return (self.keyBits & 3) | self.buttonBits; }

int buttonBit(uint8_t button) {
  if (button == SDL_BUTTON_LEFT) return 16;
  if (button == SDL_BUTTON_RIGHT) return 4;
  return 0;
}

void clientSize(int& w, int& h) {
  if (self.layout.fullScreen) {
    w = self.layout.clientWidth;
    h = self.layout.clientHeight;
  } else {
    SDL_GetWindowSize(self.window, &w, &h);
  }
}

void postWholePaint() {
  int w = 0, h = 0;
  clientSize(w, h);
  post(OsWindowMessage::paint, 0, 0, w, h);
}

void trackKeyBit(int virtualKey, bool down) {
  int bit = virtualKey == 16 ? 1 : virtualKey == 17 ? 2 : virtualKey == 18 ? 8 : 0;
  if (down)
    self.keyBits |= bit;
  else
    self.keyBits &= ~bit;
}

// AltGr is Ctrl plus Alt on Windows, where the program only ever saw the
// releases of the two: the press is swallowed so that the key typed with it
// carries neither bit, the release reports both.
bool handleAltGr(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym != SDLK_MODE) return false;
  if (key.type == SDL_KEYDOWN) {
    self.altGrDown = true;
  } else if (self.altGrDown) {
    self.altGrDown = false;
    post(OsWindowMessage::keyUp, 17, 0);
    post(OsWindowMessage::keyUp, 18, 1);
  }
  return true;
}

void translateKey(const SDL_KeyboardEvent& key) {
  if (!isOurs(key.windowID) && key.windowID != 0) return;
  if (handleAltGr(key)) return;
  int virtualKey = osVirtualKeyFor(key.keysym.sym, key.keysym.scancode);
  if (virtualKey == 0) return;
  bool down = key.type == SDL_KEYDOWN;
  trackKeyBit(virtualKey, down);
  int system = (self.keyBits & 8) != 0 || virtualKey == 18 ? 1 : 0;
  post(down ? OsWindowMessage::keyDown : OsWindowMessage::keyUp, virtualKey, system);
  if (!down) return;
  int character = osControlCharacterFor(virtualKey, (self.keyBits & 2) != 0, (self.keyBits & 8) != 0);
  if (character != 0) post(OsWindowMessage::character, character);
}

// UTF-8 text to UTF-16 units, one character message each; bytes that are
// not UTF-8 pass as their own value, as a failed conversion does on Windows.
void translateText(const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  while (*bytes != 0) {
    uint32_t code = *bytes;
    int extra = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
    bool valid = code < 0x80 || extra > 0;
    for (int i = 1; valid && i <= extra; i++)
      if ((bytes[i] & 0xC0) != 0x80) valid = false;
    if (!valid) {
      post(OsWindowMessage::character, int(*bytes++));
      continue;
    }
    if (extra > 0) code &= 0x3F >> extra;
    for (int i = 1; i <= extra; i++) code = (code << 6) | (bytes[i] & 0x3F);
    bytes += 1 + extra;
    if (code >= 0x10000) {
      code -= 0x10000;
      post(OsWindowMessage::character, int(0xD800 + (code >> 10)));
      post(OsWindowMessage::character, int(0xDC00 + (code & 0x3FF)));
    } else {
      post(OsWindowMessage::character, int(code));
    }
  }
}

void translateMotion(const SDL_MouseMotionEvent& motion) {
  if (!isOurs(motion.windowID)) return;
  self.buttonBits = ((motion.state & SDL_BUTTON_LMASK) ? 16 : 0) | ((motion.state & SDL_BUTTON_RMASK) ? 4 : 0);
  int x = 0, y = 0;
  toClient(motion.x, motion.y, x, y);
  post(OsWindowMessage::mouseMove, x, y, mouseFlags());
}

void translateButton(const SDL_MouseButtonEvent& button) {
  if (!isOurs(button.windowID)) return;
  int bit = buttonBit(button.button);
  if (bit == 0) return;
  int x = 0, y = 0;
  toClient(button.x, button.y, x, y);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    self.buttonBits |= bit;
    // SDL counts on (3, 4, ...); Windows makes every second press a
    // double-click.
    int kind = button.clicks >= 2 && button.clicks % 2 == 0 ? OsWindowMessage::doubleClick
                                                             : OsWindowMessage::buttonDown;
    post(kind, x, y, mouseFlags(), bit);
  } else {
    self.buttonBits &= ~bit;
    post(OsWindowMessage::buttonUp, x, y, mouseFlags(), bit);
  }
}

void translateWheel(const SDL_MouseWheelEvent& wheel) {
  if (!isOurs(wheel.windowID) || wheel.y == 0) return;
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  int x = 0, y = 0;
  toClient(wheel.mouseX, wheel.mouseY, x, y);
  post(OsWindowMessage::wheel, x, y, mouseFlags(), notches * 120);
}

void translateFocus(bool gained) {
  if (gained) {
    self.keyBits = keyBitsFromSdl(SDL_GetModState());
    post(OsWindowMessage::activateApp, 1);
    post(OsWindowMessage::setFocus, self.keyBits);
  } else {
    post(OsWindowMessage::killFocus);
    post(OsWindowMessage::activateApp, 0);
  }
}

void present();

void translateWindowEvent(const SDL_WindowEvent& event) {
  if (!isOurs(event.windowID)) return;
  int w = 0, h = 0;
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN: shownNow = true; break;
    case SDL_WINDOWEVENT_HIDDEN: shownNow = false; break;
    case SDL_WINDOWEVENT_EXPOSED:
      present();
      postWholePaint();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised = true;
      post(OsWindowMessage::size, OsWindowMessage::sizeMinimised, 0, 0);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      // The window is not resizable; a maximise asks for full screen.
      if (!self.layout.fullScreen) post(OsWindowMessage::sysCommand, OsWindowMessage::commandMaximise);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      minimised = false;
      clientSize(w, h);
      post(OsWindowMessage::size, OsWindowMessage::sizeRestored, w, h);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      clientSize(w, h);
      post(OsWindowMessage::size, OsWindowMessage::sizeRestored, w, h);
      present();
      break;
    case SDL_WINDOWEVENT_LEAVE: post(OsWindowMessage::mouseLeave); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: translateFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: translateFocus(false); break;
    case SDL_WINDOWEVENT_CLOSE: post(OsWindowMessage::close); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: osRefreshDisplayCache(); break;
    default: break;
  }
}

// ---- picture ------------------------------------------------------------------

// Where the content lands in the output: the layout's client area covers the
// whole output, so each client pixel is output / client wide.
SDL_Rect contentRect() {
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(self.renderer, &outW, &outH);
  int cw = self.layout.clientWidth > 0 ? self.layout.clientWidth : OsWindow::contentWidth;
  int ch = self.layout.clientHeight > 0 ? self.layout.clientHeight : OsWindow::contentHeight;
  SDL_Rect rect;
  rect.x = int(int64_t(self.layout.contentX) * outW / cw);
  rect.y = int(int64_t(self.layout.contentY) * outH / ch);
  rect.w = int(int64_t(self.layout.contentX + OsWindow::contentWidth) * outW / cw) - rect.x;
  rect.h = int(int64_t(self.layout.contentY + OsWindow::contentHeight) * outH / ch) - rect.y;
  return rect;
}

void draw() {
  SDL_SetRenderDrawColor(self.renderer, 0, 0, 0, 255);
  SDL_RenderClear(self.renderer);
  SDL_Rect dest = contentRect();
  SDL_RenderCopy(self.renderer, self.texture, nullptr, &dest);
}

void present() {
  if (self.renderer == nullptr) return;
  draw();
  SDL_RenderPresent(self.renderer);
  self.wholeShown = true;
}

// SDL's software renderer draws into the window surface, which keeps its
// pixels from one present to the next; other renderers' buffers do not.
bool rendererKeepsPicture() {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(self.renderer, &info) == 0 && std::strcmp(info.name, "software") == 0 &&
         SDL_GetRenderTarget(self.renderer) == nullptr;
}

// Only the changed rectangles are drawn and sent to the display (on X11
// each is its own image put, instead of the whole window). That needs the
// rest of the last picture kept and the content shown pixel for pixel (a
// scaled rectangle would be filtered differently at its edges than the
// whole picture); otherwise the whole picture is drawn and presented.
void presentChanges(const OsFrame::Rect* rects, int count) {
  SDL_Rect content = contentRect();
  bool unscaled = content.w == OsWindow::contentWidth && content.h == OsWindow::contentHeight;
  if (!self.wholeShown || !unscaled || !self.keepsPicture) {
    present();
    return;
  }
  SDL_Rect shown[OsFrame::rectCapacity];
  for (int i = 0; i < count; i++) {
    SDL_Rect from{rects[i].x1, rects[i].y1, rects[i].x2 - rects[i].x1, rects[i].y2 - rects[i].y1};
    shown[i] = SDL_Rect{content.x + from.x, content.y + from.y, from.w, from.h};
    SDL_RenderCopy(self.renderer, self.texture, &from, &shown[i]);
  }
  if (SDL_RenderFlush(self.renderer) != 0 || SDL_UpdateWindowSurfaceRects(self.window, shown, count) != 0) present();
}

void uploadRect(void*, const OsFrame::Rect& r, const uint32_t* pixels, int scan) {
  SDL_Rect rect{r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1};
  SDL_UpdateTexture(self.texture, &rect, pixels, scan * 4);
}

void uploadFrame() {
  framePending = false;
  OsFrame::Rect rects[OsFrame::rectCapacity];
  int count = OsFrame::shared()->takeChangedRects(rects, uploadRect, nullptr);
  if (count > 0) presentChanges(rects, count);
}

// Called on the main thread after each copy into the frame; wakes the
// window thread once for any number of copies before it looks.
void frameChanged(void*) {
  if (framePending.exchange(true)) return;
  SDL_Event event{};
  event.type = frameEvent.load();
  if (SDL_PushEvent(&event) != 1) framePending = false;
}

// ---- orders, on the window thread ------------------------------------------------

void applyShow(int command, bool update) {
  switch (command) {
    case OsWindow::showHide: SDL_HideWindow(self.window); break;
    case OsWindow::showMinimised: SDL_MinimizeWindow(self.window); break;
    default:
      SDL_ShowWindow(self.window);
      if (SDL_GetWindowFlags(self.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(self.window);
      break;
  }
  shownNow = command != OsWindow::showHide;
  if (update) postWholePaint();
}

// Full screen on X11 is a request to the window manager; with none running
// (a bare X server) nothing moves the window, yet SDL takes the display's
// size as the output's and the picture lands offset in the old window. The
// window is made to cover the display first, so it does either way.
void coverDisplay() {
  if (SDL_GetWindowFlags(self.window) & SDL_WINDOW_FULLSCREEN) return;
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(self.window), &bounds) != 0) return;
  SDL_SetWindowSize(self.window, bounds.w, bounds.h);
  SDL_SetWindowPosition(self.window, bounds.x, bounds.y);
}

void applyLayout(const OsWindowLayout& layout) {
  self.layout = layout;
  if (layout.fullScreen) {
    coverDisplay();
    SDL_SetWindowFullscreen(self.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(self.window, 0);
    SDL_SetWindowSize(self.window, layout.clientWidth, layout.clientHeight);
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(self.window), &usable);
    SDL_SetWindowPosition(self.window, usable.x + layout.windowX, usable.y + layout.windowY);
  }
  // The renderer learns the new output size from the resize event, which may
  // still be queued; until then it would clip to the old one.
  SDL_RenderSetViewport(self.renderer, nullptr);
  present();
}

SDL_SystemCursor systemCursorFor(int number) {
  static constexpr SDL_SystemCursor table[15] = {
      SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,
      SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_SIZENESW,  SDL_SYSTEM_CURSOR_SIZENWSE,
      SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENESW,  SDL_SYSTEM_CURSOR_SIZENS,
      SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZEWE,    SDL_SYSTEM_CURSOR_SIZEWE,
      SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_SIZEALL,   SDL_SYSTEM_CURSOR_NO};
  return table[number];
}

void applyCursor(int number) {
  self.cursorNumber = number;
  if (number < 0 || number >= 15) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  if (self.cursors[number] == nullptr) self.cursors[number] = SDL_CreateSystemCursor(systemCursorFor(number));
  if (self.cursors[number] != nullptr) SDL_SetCursor(self.cursors[number]);
  SDL_ShowCursor(SDL_ENABLE);
}

void applyIcon(const uint32_t* argb, int width, int height) {
  if (argb == nullptr || width <= 0 || height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(self.window, surface);
  SDL_FreeSurface(surface);
}

void applyRaise() {
  SDL_ShowWindow(self.window);
  if (SDL_GetWindowFlags(self.window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(self.window);
  SDL_RaiseWindow(self.window);
}

bool applyReadBack(uint32_t* into, int width, int height) {
  // OpenGL drivers may grow their buffers only at a swap after a resize; one
  // present first makes the picture read the one the next frame shows.
  present();
  draw();
  SDL_Rect area{0, 0, width, height};
  bool ok = SDL_RenderReadPixels(self.renderer, &area, SDL_PIXELFORMAT_ARGB8888, into, width * 4) == 0;
  SDL_RenderPresent(self.renderer);
  return ok;
}

// An empty text counts as none.
bool applyGetClipboard(std::string& utf8) {
  utf8.clear();
  if (!SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();  // "" on failure
  if (text == nullptr) return false;
  utf8 = text;
  SDL_free(text);
  return !utf8.empty();
}

void carryOut(Order& order) {
  switch (order.kind) {
    case OrderKind::show: applyShow(order.number, order.flag); break;
    case OrderKind::layout: applyLayout(order.layout); break;
    case OrderKind::cursor: applyCursor(order.number); break;
    case OrderKind::icon: applyIcon(order.pixels, order.width, order.height); break;
    case OrderKind::title: SDL_SetWindowTitle(self.window, order.text); break;
    case OrderKind::raise: applyRaise(); break;
    case OrderKind::readBack: order.result = applyReadBack(order.into, order.width, order.height); break;
    case OrderKind::outputSize:
      order.result = SDL_GetRendererOutputSize(self.renderer, &order.width, &order.height) == 0;
      break;
    case OrderKind::getClipboard: order.result = applyGetClipboard(*order.clipboard); break;
    case OrderKind::setClipboard: order.result = SDL_SetClipboardText(order.text) == 0; break;
    case OrderKind::settle: break;  // reached: every event pushed before it is translated
    case OrderKind::quit: self.running = false; break;
  }
}

void takeOrder() {
  std::lock_guard<std::mutex> guard(orderLock);
  if (pendingOrder == nullptr) return;
  carryOut(*pendingOrder);
  pendingOrder->done = true;
  pendingOrder = nullptr;
  orderDone.notify_all();
}

// Main thread: hands the order over and waits until it is carried out, or
// until the window is gone.
void give(Order& order) {
  std::lock_guard<std::mutex> callGuard(orderCallLock);
  if (windowState.load() != 1) return;
  std::unique_lock<std::mutex> lock(orderLock);
  pendingOrder = &order;
  SDL_Event event{};
  event.type = orderEvent.load();
  if (SDL_PushEvent(&event) != 1) {
    pendingOrder = nullptr;
    return;
  }
  orderDone.wait(lock, [&] { return order.done || windowState.load() != 1; });
  if (pendingOrder == &order) pendingOrder = nullptr;
}

// ---- the window thread's loop ----------------------------------------------------------

// SDL falls back to a driver without a screen when no display answers (or
// when a start of the X11 driver fails); a window there is never seen. Such a
// driver is used only when SDL_VIDEODRIVER names it.
bool headlessUnasked() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

void recordMissingDisplay() {
  const char* display = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0))
    std::snprintf(errorText, sizeof errorText, "No display: DISPLAY is not set (and SDL_VIDEODRIVER names no driver)");
  else
    std::snprintf(errorText, sizeof errorText, "No display: cannot open the display \"%s\"",
                  display != nullptr && *display != 0 ? display : wayland);
  displayMissing = true;
}

bool openVideo() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Alt alone must not open anything, and a lost focus must not minimise a
  // full-screen window behind the program's back (the shell decides).
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window surface goes straight to the X server (shared memory) instead
  // of through an OpenGL texture: without a GPU, OpenGL is Mesa's software
  // rasteriser with two threads per core and some 90 MB of its own, for an
  // 800 x 600 picture. The environment may still ask for acceleration.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    recordError("Cannot open video");
    return false;
  }
  if (headlessUnasked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    recordMissingDisplay();
    return false;
  }
  return true;
}

bool createWindow(const char* title) {
  self = WindowThread{};
  self.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, OsWindow::contentWidth,
                                 OsWindow::contentHeight, SDL_WINDOW_HIDDEN);
  if (self.window == nullptr) {
    recordError("Cannot create window");
    return false;
  }
  // SDL's software renderer draws into the window surface: no OpenGL
  // context (see openVideo), and it follows the window into full screen on
  // every driver. SDL_RENDER_DRIVER still picks another.
  self.renderer = SDL_CreateRenderer(self.window, -1, SDL_RENDERER_SOFTWARE);
  if (self.renderer == nullptr) self.renderer = SDL_CreateRenderer(self.window, -1, 0);
  // The content's top byte is no alpha, so the texture has none: in the
  // format of the window surfaces of X11 and of the headless drivers, a
  // copy to the window is a plain copy of rows, not a conversion.
  if (self.renderer != nullptr)
    self.texture = SDL_CreateTexture(self.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     OsWindow::contentWidth, OsWindow::contentHeight);
  if (self.texture == nullptr) {
    recordError("Cannot create renderer");
    return false;
  }
  // Nothing to blend with, then. Full screen stretches the emulated mode
  // over the desktop, by fractions of a pixel: filtered, as a monitor
  // would, rather than with doubled rows.
  self.keepsPicture = rendererKeepsPicture();
  SDL_SetTextureBlendMode(self.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(self.texture, SDL_ScaleModeLinear);
  std::memset(staging, 0, sizeof staging);
  SDL_UpdateTexture(self.texture, nullptr, staging, OsWindow::contentWidth * 4);
  self.cursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  return true;
}

void closeWindow() {
  for (SDL_Cursor*& cursor : self.cursors)
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  if (self.texture != nullptr) SDL_DestroyTexture(self.texture);
  if (self.renderer != nullptr) SDL_DestroyRenderer(self.renderer);
  if (self.window != nullptr) SDL_DestroyWindow(self.window);
  self = WindowThread{};
}

void publishWindow() {
  osRefreshDisplayCache();
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) osSetDesktopDepth(int(SDL_BITSPERPIXEL(mode.format)));
  windowId = SDL_GetWindowID(self.window);
  minimised = false;
  shownNow = false;
  framePending = false;
  windowState = 1;
}

void dispatch(const SDL_Event& event) {
  uint32_t type = event.type;
  if (type == orderEvent.load()) {
    takeOrder();
  } else if (type == frameEvent.load()) {
    uploadFrame();
  } else {
    switch (type) {
      case SDL_WINDOWEVENT: translateWindowEvent(event.window); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: translateKey(event.key); break;
      case SDL_TEXTINPUT:
        if (isOurs(event.text.windowID) || event.text.windowID == 0) translateText(event.text.text);
        break;
      case SDL_MOUSEMOTION: translateMotion(event.motion); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: translateButton(event.button); break;
      case SDL_MOUSEWHEEL: translateWheel(event.wheel); break;
      case SDL_DISPLAYEVENT: osRefreshDisplayCache(); break;
      default: break;
    }
  }
}

// SDL's headless drivers have no way to wait for an event: SDL_WaitEvent
// polls them every millisecond. All their events are pushed (by SDL itself,
// by this program's orders and frames, by test input), so the window thread
// sleeps until a push instead. A watcher counts each push just before the
// event is queued; while the events taken lag behind the pushes the thread
// looks again shortly (an event on its way into the queue, or one SDL
// dropped, after which the count is taken as it is).
namespace headless {

std::mutex lock;
std::condition_variable pushed;
std::atomic<uint32_t> pushes{0};
constexpr auto longestSleep = std::chrono::milliseconds(10);
constexpr auto lagLook = std::chrono::microseconds(100);
constexpr auto longestLag = std::chrono::milliseconds(5);

// SDL_PollEvent itself pushes a marker each time it looks; that is no event.
int watch(void*, SDL_Event* event) {
  if (event->type == SDL_POLLSENTINEL) return 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    pushes++;
  }
  pushed.notify_one();
  return 0;
}

bool driverCannotWait() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void eventLoop() {
  using clock = std::chrono::steady_clock;
  SDL_AddEventWatch(watch, nullptr);
  uint32_t taken = pushes.load();
  clock::time_point lagSince{};
  bool lagging = false;
  while (self.running) {
    SDL_Event event;
    if (SDL_PollEvent(&event) == 1) {
      taken++;
      dispatch(event);
      continue;
    }
    if (pushes.load() != taken) {
      if (!lagging) lagSince = clock::now();
      lagging = true;
      if (clock::now() - lagSince < longestLag) {
        std::this_thread::sleep_for(lagLook);
        continue;
      }
      taken = pushes.load();
    }
    lagging = false;
    std::unique_lock<std::mutex> guard(lock);
    pushed.wait_for(guard, longestSleep, [&taken] { return pushes.load() != taken; });
  }
  SDL_DelEventWatch(watch, nullptr);
}

}  // namespace headless

void eventLoop() {
  self.running = true;
  if (headless::driverCannotWait()) return headless::eventLoop();
  while (self.running) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 1) dispatch(event);
  }
}

// Ends the window's life: pending orders are released, the queue learns.
void shutDown() {
  {
    std::lock_guard<std::mutex> guard(orderLock);
    windowState = 2;
    if (pendingOrder != nullptr) {
      pendingOrder->done = true;
      pendingOrder = nullptr;
    }
    orderDone.notify_all();
  }
  windowId = 0;
  osForgetDisplayCache();
  closeWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  post(OsWindowMessage::destroy);
  // Only now may another window thread open video.
  windowState = 0;
}

}  // namespace

// ===========================================================================
// Public calls
// ===========================================================================

bool OsWindow::run(const char* title) {
  errorText[0] = 0;
  displayMissing = false;
  if (!openVideo()) {
    windowState = -1;
    return false;
  }
  uint32_t events = SDL_RegisterEvents(2);
  if (events == uint32_t(-1) || !createWindow(title)) {
    if (events == uint32_t(-1)) recordError("Cannot register events");
    closeWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    windowState = -1;
    return false;
  }
  orderEvent = events;
  frameEvent = events + 1;
  publishWindow();
  eventLoop();
  shutDown();
  return true;
}

namespace {

// A Wayland compositor matches a window to its desktop entry by the window's
// app id, which SDL 2.26 takes from this variable (else from the
// executable's name). SDL has no hint for it before SDL 3 ("SDL_APP_ID"),
// which is set too for an SDL that knows it. A value the user exported
// wins. On X11 the window class stays the executable's name, which the
// desktop entry's StartupWMClass names.
void nameWindowForDesktop() {
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", OsWindow::desktopEntryId, 0);
  SDL_SetHintWithPriority("SDL_APP_ID", OsWindow::desktopEntryId, SDL_HINT_DEFAULT);
}

}  // namespace

void OsWindow::prepare() {
  while (windowState.load() == 2) std::this_thread::yield();
  // Here, with no window thread running yet (or any more): setenv must not
  // race another thread's getenv.
  nameWindowForDesktop();
  int failed = -1;
  windowState.compare_exchange_strong(failed, 0);
}

bool OsWindow::waitUntilCreated() {
  while (windowState.load() == 0) std::this_thread::yield();
  if (windowState.load() != 1) return false;
  OsFrame::shared()->setNotifier(frameChanged, nullptr);
  return true;
}

bool OsWindow::isCreated() { return windowState.load() == 1; }

const char* const OsWindow::desktopEntryId = TARNWICK_APP_ID;

const char* OsWindow::lastError() { return errorText; }

bool OsWindow::lackedDisplay() { return displayMissing.load(); }

bool OsWindow::takeMessage(OsWindowMessage& message) {
  std::lock_guard<std::mutex> guard(mainQueue.lock);
  if (mainQueue.count == 0) return false;
  message = mainQueue.ring[mainQueue.head];
  mainQueue.head = (mainQueue.head + 1) % queueCapacity;
  mainQueue.count--;
  return true;
}

void OsWindow::postToMain(const OsWindowMessage& message) {
  std::lock_guard<std::mutex> guard(mainQueue.lock);
  if (mainQueue.count == queueCapacity) return;
  mainQueue.ring[(mainQueue.head + mainQueue.count) % queueCapacity] = message;
  mainQueue.count++;
}

void OsWindow::show(int command, bool update) {
  Order order(OrderKind::show);
  order.number = command;
  order.flag = update;
  give(order);
}

void OsWindow::invalidate(int x1, int y1, int x2, int y2) { post(OsWindowMessage::paint, x1, y1, x2, y2); }

void OsWindow::setLayout(const OsWindowLayout& layout) {
  Order order(OrderKind::layout);
  order.layout = layout;
  give(order);
}

void OsWindow::setCursor(int number) {
  Order order(OrderKind::cursor);
  order.number = number;
  give(order);
}

void OsWindow::setIcon(const uint32_t* argb, int width, int height) {
  Order order(OrderKind::icon);
  order.pixels = argb;
  order.width = width;
  order.height = height;
  give(order);
}

void OsWindow::setTitle(const char* utf8) {
  Order order(OrderKind::title);
  order.text = utf8;
  give(order);
}

void OsWindow::raise() {
  Order order(OrderKind::raise);
  give(order);
}

void OsWindow::quit() {
  Order order(OrderKind::quit);
  give(order);
  // The loop ends after the order; wait until video is closed.
  while (windowState.load() > 0) std::this_thread::yield();
  OsFrame::shared()->setNotifier(nullptr, nullptr);
}

bool OsWindow::isMinimised() { return minimised.load(); }

bool OsWindow::isShown() { return shownNow.load(); }

uint32_t OsWindow::sdlWindowId() { return windowId.load(); }

bool OsWindow::readBack(uint32_t* into, int width, int height) {
  Order order(OrderKind::readBack);
  order.into = into;
  order.width = width;
  order.height = height;
  give(order);
  return order.result;
}

// SDL's queue is first in, first out: once the window thread reaches this
// order, what was pushed before it has been translated and posted.
void OsWindow::settle() {
  Order order(OrderKind::settle);
  give(order);
}

bool OsWindow::getClipboardText(std::string& utf8) {
  Order order(OrderKind::getClipboard);
  order.clipboard = &utf8;
  utf8.clear();
  give(order);
  return order.result;
}

bool OsWindow::setClipboardText(const std::string& utf8) {
  Order order(OrderKind::setClipboard);
  order.text = utf8.c_str();
  give(order);
  return order.result;
}

bool OsWindow::outputSize(int& width, int& height) {
  Order order(OrderKind::outputSize);
  give(order);
  width = order.width;
  height = order.height;
  return order.result;
}
