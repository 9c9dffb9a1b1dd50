/*
 * Turns the window thread's queued messages into events on the main thread and keeps the window
 * state those events depend on. Call startWindowThread first, since it supplies the host that
 * receives events and the screen that handles full screen. After that, pumpEvents takes messages
 * until none are left, and a switch sends them to the size, key, mouse or window-event handlers.
 * These update the shared statics before they deliver, so a handler that reads the state sees the
 * new values.
 */
#include "platform/loader/LoaderApp_1.h"

#include <cstdio>
#include <cstring>

#include "lib/java/lang/System.h"
#include "os/Window.h"
#include "platform/loader/Screen.h"

J_DEFINE_CLASS(rt_loader_LoaderApp_1, java_lang_Thread, nullptr)

rt_loader_LoaderApp_1* rt_loader_LoaderApp_1::windowThread = nullptr;
rt_loader_WindowHost* rt_loader_LoaderApp_1::host = nullptr;
rt_loader_Screen* rt_loader_LoaderApp_1::screen = nullptr;
jint rt_loader_LoaderApp_1::modifiers = 0;
jboolean rt_loader_LoaderApp_1::shown = false;
jboolean rt_loader_LoaderApp_1::active = false;
jboolean rt_loader_LoaderApp_1::iconified = false;
jboolean rt_loader_LoaderApp_1::hasFocus = false;
jboolean rt_loader_LoaderApp_1::mouseInside = false;
jint rt_loader_LoaderApp_1::lastMouseX = 0;
jint rt_loader_LoaderApp_1::lastMouseY = 0;
jint rt_loader_LoaderApp_1::contentOffsetX = 0;
jint rt_loader_LoaderApp_1::contentOffsetY = 0;
jint rt_loader_LoaderApp_1::expectedWidth = 800;
jint rt_loader_LoaderApp_1::expectedHeight = 600;
// Corrections made since the client area last had the expected size; pumpSize stops at two.
jint rt_loader_LoaderApp_1::relayoutCount = 0;
jint rt_loader_LoaderApp_1::currentCursor = 0;

namespace {

constexpr const char* windowTitle = "Tarnwick\u00ae - Ossery\u2122";

// The narrowing to 32 bits makes the stamp wrap, so only differences between stamps are
// meaningful.
jint now() { return jint(java_lang_System::currentTimeMillis()); }

// With no host set yet, the event is dropped and the result is 0.
jint deliver(jint id, jint modifiers, jint arg, jint when) {
  rt_loader_WindowHost* host = rt_loader_LoaderApp_1::host;
  return host != nullptr ? host->deliverEvent(id, modifiers, arg, when) : 0;
}

// Masking x keeps a negative value from spilling into y's half: x = -1, y = 2 packs to 0x0002FFFF.
jint packPosition(jint x, jint y) { return jint((uint32_t(y) << 16) + (uint32_t(x) & 0xFFFF)); }

}  // namespace

void rt_loader_LoaderApp_1::run() { OsWindow::run(windowTitle); }

void rt_loader_LoaderApp_1::startWindowThread(rt_loader_WindowHost* windowHost, rt_loader_Screen* windowScreen) {
  // Once a window exists, a further call leaves the first host and screen in place.
  if (OsWindow::isCreated()) return;
  host = windowHost;
  screen = windowScreen;
  OsWindow::prepare();
  windowThread = jnew<rt_loader_LoaderApp_1>();
  windowThread->start();
  if (!OsWindow::waitUntilCreated()) {
    const char* why = OsWindow::lastError();
    // Not a fault of the program: the user is told what is missing.
    if (OsWindow::lackedDisplay() && host != nullptr) {
      std::fprintf(stderr, "%s\n", why);
      host->exit(1);
    }
    // Reached when a display was found but the window failed, or when there is no host to exit
    // through, because host->exit does not return.
    jThrow(jnew<java_lang_RuntimeException>(jStringFromAnsi(why, jint(std::strlen(why)))));
  }
}

// Restores the starting values of the state; host, screen and windowThread stay as they are.
void rt_loader_LoaderApp_1::resetState() {
  modifiers = 0;
  shown = active = iconified = hasFocus = mouseInside = false;
  lastMouseX = lastMouseY = 0;
  contentOffsetX = contentOffsetY = 0;
  expectedWidth = 800;
  expectedHeight = 600;
  relayoutCount = 0;
  currentCursor = 0;
}

// ---- the pump ---------------------------------------------------------------

void rt_loader_LoaderApp_1::pumpEvents() {
  OsWindowMessage message;
  while (OsWindow::takeMessage(message)) pumpMessage(message);
}

void rt_loader_LoaderApp_1::pumpMessage(const OsWindowMessage& message) {
  using M = OsWindowMessage;
  // Only the mouse cases use this; in other messages a and b have other meanings.
  jint position = packPosition(message.a, message.b);
  switch (message.kind) {
    case M::destroy: deliver(WINDOW_CLOSED, 0, 0, 0); break;
    case M::size: pumpSize(message); break;
    case M::setFocus:
      // The word is replaced, not merged, so a modifier released while another window had the
      // keyboard does not stay set.
      modifiers = message.a & (SHIFT_MASK | CTRL_MASK | ALT_MASK);
      hasFocus = true;
      deliver(FOCUS_GAINED, 0, 0, 0);
      break;
    case M::killFocus:
      hasFocus = false;
      deliver(FOCUS_LOST, 0, 0, 0);
      break;
    case M::close:
      if (host != nullptr && !host->isRunning())
        host->exit(0);
      else
        deliver(WINDOW_CLOSING, 0, 0, 0);
      break;
    case M::activateApp: handleWindowEvent(message.a != 0 ? WINDOW_ACTIVATED : WINDOW_DEACTIVATED, 0); break;
    case M::sysCommand:
      // Any system command other than maximise counts as leaving full screen.
      handleWindowEvent(message.a == M::commandMaximise ? FULL_SCREEN_ON : FULL_SCREEN_OFF, 0);
      break;
    case M::keyDown:
      // Updated before the dispatch, so pressing Shift already carries bit 1 and releasing it no
      // longer does.
      updateKeyModifier(message.a, true);
      dispatchKeyEvent(KEY_PRESSED, 0xFFFF, message.a);
      break;
    case M::keyUp:
      updateKeyModifier(message.a, false);
      dispatchKeyEvent(KEY_RELEASED, 0xFFFF, message.a);
      break;
    case M::character: {
      // Carriage return becomes line feed, matching the code 10 that keyCodeFor gives Enter.
      jint unit = message.a == 13 ? 10 : message.a & 0xFFFF;
      deliver(KEY_TYPED, modifiers, unit, now());
      break;
    }
    case M::mouseMove: {
      bool held = (message.c & (LEFT_BUTTON_MASK | RIGHT_BUTTON_MASK)) != 0;
      dispatchMouseEvent(held ? MOUSE_DRAGGED : MOUSE_MOVED, message.c, position);
      break;
    }
    case M::buttonDown: dispatchMouseEvent(MOUSE_PRESSED, message.c | (1 << 16), position); break;
    // A double click is an ordinary press with click count 2 in the upper half.
    case M::doubleClick: dispatchMouseEvent(MOUSE_PRESSED, message.c | (2 << 16), position); break;
    case M::wheel: {
      // One notch away from the user is -1.
      jint rotation = -(message.d / 120);
      // For d = 120 the rotation is -1 and the upper half 0xFFFF; for d = -240 it is 2.
      dispatchMouseEvent(MOUSE_WHEEL, jint((uint32_t(rotation) << 16) | (uint32_t(message.c) & 0xFFFF)), position);
      break;
    }
    case M::mouseLeave: dispatchMouseEvent(MOUSE_EXITED, 0, 0); break;
    case M::buttonUp: pumpButtonUp(message); break;
    case M::paint:
      if (host != nullptr)
        host->paint(message.a - contentOffsetX, message.b - contentOffsetY, message.c - contentOffsetX,
                    message.d - contentOffsetY);
      break;
    case M::openExternal:
      if (host != nullptr) host->openExternal(message.a);
      break;
    default: break;
  }
}

void rt_loader_LoaderApp_1::pumpSize(const OsWindowMessage& message) {
  if (message.a == OsWindowMessage::sizeMinimised) {
    iconified = true;
    if (screen != nullptr) screen->suspendFullScreen();
    deliver(WINDOW_ICONIFIED, 0, 0, 0);
    // A minimised window has no size to correct.
    return;
  }
  iconified = false;
  if (active && shown && screen != nullptr) screen->resumeFullScreen();
  // Sent for every size message that is not a minimise, so a plain resize reports it too.
  deliver(WINDOW_DEICONIFIED, 0, 0, 0);
  if (!active) return;
  int dw = message.b - expectedWidth, dh = message.c - expectedHeight;
  // One pixel of difference is tolerated: with 800 by 600 expected, 801 by 599 fits and 802 by 600
  // does not.
  bool off = dw > 1 || dw < -1 || dh > 1 || dh < -1;
  if (!off) {
    relayoutCount = 0;
  } else if (relayoutCount < 2 && screen != nullptr) {
    // The limit keeps a window that never takes the requested size from being laid out again on
    // every size message. A fitting size allows two new attempts.
    relayoutCount++;
    screen->layoutWindow();
  }
}

// A release seen while the pointer counts as outside (it was pressed
// elsewhere and dragged in) first reports the entry.
void rt_loader_LoaderApp_1::pumpButtonUp(const OsWindowMessage& message) {
  // Only the button bits survive, so a release carries no click count.
  jint button = message.d & (LEFT_BUTTON_MASK | RIGHT_BUTTON_MASK);
  jint position = packPosition(message.a, message.b);
  if (!mouseInside) dispatchMouseEvent(MOUSE_ENTERED, button, position);
  dispatchMouseEvent(MOUSE_RELEASED, button, position);
}

void rt_loader_LoaderApp_1::updateKeyModifier(jint virtualKey, bool down) {
  // Other keys give 0, which leaves the word unchanged in both branches below.
  jint bit = virtualKey == 16 ? SHIFT_MASK : virtualKey == 17 ? CTRL_MASK : virtualKey == 18 ? ALT_MASK : 0;
  if (down)
    modifiers |= bit;
  else
    modifiers &= ~bit;
}

// ---- dispatch ---------------------------------------------------------------

jint rt_loader_LoaderApp_1::keyCodeFor(jint virtualKey) {
  switch (virtualKey) {
    case 13: return 10;
    case 44: return 154;
    case 45: return 155;
    case 46: return 127;
    case 47: return 156;
    default: return virtualKey;
  }
}

jint rt_loader_LoaderApp_1::dispatchKeyEvent(jint id, jint character, jint virtualKey) {
  // Enter without a character packs as 10 << 16 | 0xFFFF, which is 0x000AFFFF.
  jint arg = jint((uint32_t(keyCodeFor(virtualKey)) << 16) | (uint32_t(character) & 0xFFFF));
  return deliver(id, modifiers, arg, now());
}

jint rt_loader_LoaderApp_1::dispatchMouseEvent(jint id, jint flags, jint position) {
  // The jshort cast restores the sign of x, so 0x0002FFFF unpacks to x = -1, y = 2.
  jint x = jshort(position & 0xFFFF), y = position >> 16;
  jint contentPosition = packPosition(x - contentOffsetX, y - contentOffsetY);
  // Shift, Ctrl and the buttons come from the message, Alt from the tracked keyboard word. A
  // single left press with Alt held gives 0x00010018.
  jint mods = (flags & (SHIFT_MASK | CTRL_MASK | RIGHT_BUTTON_MASK | LEFT_BUTTON_MASK)) |
              (modifiers & ALT_MASK) | jint(uint32_t(flags) & 0xFFFF0000u);
  jint when = now();
  if (id == MOUSE_EXITED) {
    // An exit while already outside is dropped, so the handler never gets two exits without an
    // entry between them.
    if (!mouseInside) return 0;
    mouseInside = false;
    return deliver(id, mods, contentPosition, when);
  }
  if (!mouseInside) {
    // Set before the entry is delivered, so events pumped from inside the handler do not produce a
    // second entry.
    mouseInside = true;
    // The entry carries the same flags and position; an entry asked for
    // directly goes out once.
    if (id != MOUSE_ENTERED) deliver(MOUSE_ENTERED, mods, contentPosition, when);
  }
  lastMouseX = x;
  lastMouseY = y;
  return deliver(id, mods, contentPosition, when);
}

// ---- window-state rules -------------------------------------------------------

jint rt_loader_LoaderApp_1::handleWindowEvent(jint id, jint arg) {
  switch (id) {
    case WINDOW_CLOSING:
      if (host != nullptr && !host->isRunning()) host->exit(0);
      break;
    case WINDOW_ICONIFIED:
      iconified = true;
      if (screen != nullptr) screen->suspendFullScreen();
      break;
    case WINDOW_DEICONIFIED:
      iconified = false;
      if (active && shown && screen != nullptr) screen->resumeFullScreen();
      break;
    case WINDOW_ACTIVATED:
      active = true;
      // Both are checked because iconified changes only when a message is handled and can lag
      // behind the window itself.
      if (iconified || OsWindow::isMinimised()) showWindow(OsWindow::showNormal, false);
      if (screen != nullptr) screen->resumeFullScreen();
      break;
    case WINDOW_DEACTIVATED:
      active = false;
      if (screen != nullptr) screen->suspendFullScreen();
      break;
    case FULL_SCREEN_ON:
    case FULL_SCREEN_OFF:
      // Handing the screen its own useDistorted keeps that choice across the switch.
      if (screen != nullptr) screen->setFullScreen(id == FULL_SCREEN_ON, screen->useDistorted);
      break;
    default: break;
  }
  // The argument travels in the modifiers slot, and ids without a rule above are delivered
  // unchanged.
  return deliver(id, arg, 0, 0);
}

// ---- orders -------------------------------------------------------------------

void rt_loader_LoaderApp_1::setCursor(jint number) {
  // Negative numbers collapse to -1 and those above 14 fall back to the arrow: -5 gives -1, 20
  // gives 0.
  currentCursor = number < 0 ? -1 : number > 14 ? 0 : number;
  OsWindow::setCursor(currentCursor);
}

void rt_loader_LoaderApp_1::showWindow(jint command, jboolean update) {
  OsWindow::show(command, update);
  // Minimising also counts as shown; only hiding clears the flag.
  shown = command != OsWindow::showHide;
}

void rt_loader_LoaderApp_1::invalidateWindow() {
  // Covers the size the layout asked for, not one read back from the window.
  OsWindow::invalidate(0, 0, expectedWidth, expectedHeight);
}
