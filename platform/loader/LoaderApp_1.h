// The window thread and the main thread's side of the window: the event pump
// that turns the window thread's messages into the system's events (fixed
// ids, modifier bits, packed key, character and mouse arguments), the
// window-event rules, cursors and the show order.
//
// Event ids: 201-206 window, 220/221 full screen on/off, 400-402 keys,
// 501-507 mouse, 1004/1005 focus. Modifier bits: Shift 1, Ctrl 2, right
// button 4, Alt 8, left button 16 (buttons on mouse events only).
//
// The window state (shown, active, iconified, focus, pointer, content offset,
// expected client size) lives here as statics; the main thread alone touches
// them. The shell hands in what the events need of it as an
// rt_loader_WindowHost.
#pragma once
#include "lib/java/lang/Thread.h"
#include "runtime/J.h"

class rt_loader_Screen;
struct OsWindowMessage;

// What the window events need of the shell (plain C++; the shell supplies
// one that lives as long as the process).
class rt_loader_WindowHost {
public:
  // The loadable's handleEvent(id, modifiers, arg, when); 0 while there is
  // no loadable (events before it starts are dropped).
  virtual jint deliverEvent(jint id, jint modifiers, jint arg, jint when) = 0;
  // A paint request in content coordinates (right and bottom exclusive): the
  // loadable's paint, or the splash pictures before it exists.
  virtual void paint(jint x1, jint y1, jint x2, jint y2) = 0;
  // True once the frame loop runs (closing then only reports 201).
  virtual jboolean isRunning() = 0;
  // The shell's exit; does not return.
  virtual void exit(jint code) = 0;
  // Opens a link that the window thread hands over (1: the prepared popup
  // link, 0: the link the popup browser captured).
  virtual void openExternal(jint which) = 0;

protected:
  ~rt_loader_WindowHost() = default;
};

// The window thread (normal priority).
class rt_loader_LoaderApp_1 : public java_lang_Thread {
  J_CLASS(rt_loader_LoaderApp_1)

public:
  // The window thread's body: OsWindow::run with the program's title.
  void run() override;

  // Event ids.
  static constexpr jint WINDOW_CLOSING = 201;
  static constexpr jint WINDOW_CLOSED = 202;
  static constexpr jint WINDOW_ICONIFIED = 203;
  static constexpr jint WINDOW_DEICONIFIED = 204;
  static constexpr jint WINDOW_ACTIVATED = 205;
  static constexpr jint WINDOW_DEACTIVATED = 206;
  static constexpr jint FULL_SCREEN_ON = 220;
  static constexpr jint FULL_SCREEN_OFF = 221;
  static constexpr jint KEY_TYPED = 400;
  static constexpr jint KEY_PRESSED = 401;
  static constexpr jint KEY_RELEASED = 402;
  static constexpr jint MOUSE_PRESSED = 501;
  static constexpr jint MOUSE_RELEASED = 502;
  static constexpr jint MOUSE_MOVED = 503;
  static constexpr jint MOUSE_ENTERED = 504;
  static constexpr jint MOUSE_EXITED = 505;
  static constexpr jint MOUSE_DRAGGED = 506;
  static constexpr jint MOUSE_WHEEL = 507;
  static constexpr jint FOCUS_GAINED = 1004;
  static constexpr jint FOCUS_LOST = 1005;
  // Modifier bits.
  static constexpr jint SHIFT_MASK = 1;
  static constexpr jint CTRL_MASK = 2;
  static constexpr jint RIGHT_BUTTON_MASK = 4;
  static constexpr jint ALT_MASK = 8;
  static constexpr jint LEFT_BUTTON_MASK = 16;
  // Cursor numbers (setCursor).
  static constexpr jint CURSOR_ARROW = 0;
  static constexpr jint CURSOR_WAIT = 3;

  // ---- main thread ----
  // Starts the window thread and waits until its window exists (only the
  // first call acts). Without a display, says so on standard error and ends
  // through the host's exit(1); throws RuntimeException when no window can
  // be made otherwise. `host` and `screen` (may be null until the screen
  // exists) must stay alive (the shell's own objects).
  static void startWindowThread(rt_loader_WindowHost* host, rt_loader_Screen* screen);
  // Drains the window thread's messages into events.
  static void pumpEvents();
  // The window-state rules for 201-206, 220, 221, then (id, arg, 0, 0) to
  // the loadable; returns its result.
  static jint handleWindowEvent(jint id, jint arg);
  // Key event with the character (0xFFFF: none) and the virtual-key code.
  static jint dispatchKeyEvent(jint id, jint character, jint virtualKey);
  // Mouse event; flags: button and key bits in the low half (1 Shift, 2 Ctrl,
  // 4 right, 16 left), click count or wheel rotation in the upper half;
  // position: y << 16 | x (client coordinates, 16 bits each).
  static jint dispatchMouseEvent(jint id, jint flags, jint position);
  // Cursor number of the shell's table (0 arrow ... 14 no entry); negative:
  // no cursor.
  static void setCursor(jint number);
  // The shell's show message: 0 hide, 1 normal, 6 minimise; with `update`
  // a paint of the whole window follows. Keeps `shown`.
  static void showWindow(jint command, jboolean update);
  // Invalidates the whole client area (a paint message comes).
  static void invalidateWindow();

  // Key code of the system for a virtual-key code (Enter 10, Print Screen
  // 154, Insert 155, Delete 127, Help 156; others unchanged).
  static jint keyCodeFor(jint virtualKey);

  // ---- state (main thread only) ----
  static rt_loader_LoaderApp_1* windowThread;  // keeps the thread object reachable
  static rt_loader_WindowHost* host;
  static rt_loader_Screen* screen;
  static jint modifiers;  // keyboard modifier word: Shift 1, Ctrl 2, Alt 8
  static jboolean shown;
  static jboolean active;
  static jboolean iconified;
  static jboolean hasFocus;
  static jboolean mouseInside;
  static jint lastMouseX, lastMouseY;          // client coordinates
  static jint contentOffsetX, contentOffsetY;  // set by the layout
  static jint expectedWidth, expectedHeight;   // client size the layout asked for
  static jint relayoutCount;
  static jint currentCursor;

  // Forgets all window state (tests).
  static void resetState();

private:
  static void pumpMessage(const OsWindowMessage& message);
  static void pumpSize(const OsWindowMessage& message);
  static void pumpButtonUp(const OsWindowMessage& message);
  static void updateKeyModifier(jint virtualKey, bool down);
};
