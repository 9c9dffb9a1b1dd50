// The program's one window, on SDL2 video. Plain C++ (no object runtime).
//
// The window thread calls OsWindow::run: it opens SDL video (the only start
// of SDL video in the program: the display's modes are read there too, see
// os/Display.h), creates the window and its renderer, then waits for SDL
// events. Input, focus, size and
// close events become OsWindowMessages in a thread-safe queue that the main
// thread drains (takeMessage). The main thread in turn gives orders (show,
// lay out, cursor, icon, title, raise); each order is an SDL user event that
// wakes the window thread, and the order call returns once it is carried out.
//
// The picture comes through the shared frame (os/Frame.h): every copy into
// it wakes the window thread, which uploads the changed rectangle into its
// 800 x 600 texture and presents it at the content offset of the layout
// (scaled to the output in full screen, as a monitor would show a mode).
//
// Coordinates in messages are client coordinates: window pixels when
// windowed, pixels of the emulated display mode in full screen.
#pragma once
#include <string>
#include <cstdint>

struct OsWindowMessage {
  enum Kind : int {
    destroy,       // the window is gone (SDL video shut down)
    setFocus,      // a: keyboard modifier bits at that moment (1 Shift, 2 Ctrl, 8 Alt)
    killFocus,
    close,         // the close button (the window stays)
    mouseMove,     // a, b: x, y; c: button and key bits (1 Shift, 2 Ctrl, 4 right, 16 left)
    buttonDown,    // as mouseMove; d: the button (16 left, 4 right)
    buttonUp,      // as buttonDown
    doubleClick,   // as buttonDown (the second press of a double-click)
    wheel,         // as mouseMove; d: wheel delta, 120 per notch, positive away from the user
    mouseLeave,    // the pointer left the client area
    size,          // a: sizeRestored / sizeMinimised / sizeMaximised; b, c: client width, height
    activateApp,   // a: 1 activated, 0 deactivated
    keyDown,       // a: virtual-key code (os/Keys.h); b: 1 when Alt is held (a system key)
    keyUp,         // as keyDown
    character,     // a: one UTF-16 unit typed (13 for Enter, as Windows gives it)
    paint,         // a, b, c, d: x1, y1, x2, y2 of the area to repaint (exclusive)
    sysCommand,    // a: commandMaximise or commandRestore
    openExternal,  // a: which link (the popup browser's hand-over); posted by the main thread
  };
  static constexpr int sizeRestored = 0;
  static constexpr int sizeMinimised = 1;
  static constexpr int sizeMaximised = 2;
  static constexpr int commandMaximise = 0;
  static constexpr int commandRestore = 1;

  int kind = destroy;
  int a = 0, b = 0, c = 0, d = 0;
};

// Where and how the window shows the 800 x 600 content.
struct OsWindowLayout {
  bool fullScreen = false;
  // Full screen: the emulated display mode; the output is this many client
  // pixels across and down, scaled (and stretched when its aspect differs)
  // to the desktop. Windowed: the client size.
  int clientWidth = 800;
  int clientHeight = 600;
  // Where the content starts in the client area.
  int contentX = 0;
  int contentY = 0;
  // Windowed only: where the client area goes, from the top left of the
  // desktop's usable area (less panels and task bars).
  int windowX = 0;
  int windowY = 0;
};

class OsWindow {
public:
  static constexpr int contentWidth = 800;
  static constexpr int contentHeight = 600;

  // Show commands, as the shell's show message gives them.
  static constexpr int showHide = 0;
  static constexpr int showNormal = 1;
  static constexpr int showMinimised = 6;

  // ---- window thread ----
  // The window thread's body: creates the window (hidden, client 800 x 600,
  // with the UTF-8 title) and runs the event loop until quit(). Returns false
  // at once when SDL video or the window cannot be made (see lastError()).
  static bool run(const char* title);

  // ---- main thread ----
  // Before starting a window thread: waits until an earlier window has
  // closed and forgets an earlier failure. Also names the window for the
  // desktop (its Wayland app id, see desktopEntryId).
  static void prepare();
  // Waits (yielding) until run() has made the window or failed; true when the
  // window exists. Also hooks the shared frame to the window.
  static bool waitUntilCreated();
  static bool isCreated();
  // Why the window could not be made (empty when it could).
  static const char* lastError();
  // The window could not be made because there is no display: SDL found
  // none, or only a headless driver that SDL_VIDEODRIVER did not ask for.
  static bool lackedDisplay();
  // The id of the program's desktop entry (the entry's file name without
  // ".desktop"), which a Wayland compositor uses to find the window's name
  // and icon.
  static const char* const desktopEntryId;

  // Takes the oldest message for the main thread; false when none is left.
  static bool takeMessage(OsWindowMessage& message);
  // Adds a message to the main thread's queue (any thread).
  static void postToMain(const OsWindowMessage& message);

  // Orders; each returns once the window thread has carried it out (at once
  // when there is no window).
  // Shows, hides or minimises the window; with `update`, a paint of the whole
  // client area is posted to the main thread after it.
  static void show(int command, bool update);
  // Repaint request for an area of the client (posts a paint message).
  static void invalidate(int x1, int y1, int x2, int y2);
  static void setLayout(const OsWindowLayout& layout);
  // Cursor number 0..14 of the shell's table; negative hides the cursor.
  static void setCursor(int number);
  // 32-bit ARGB pixels, rows top-down; copied.
  static void setIcon(const uint32_t* argb, int width, int height);
  static void setTitle(const char* utf8);
  // Brings the window to the front (a second instance asks for it).
  static void raise();
  // Ends run(); the window and SDL video are closed.
  static void quit();

  // State the window thread reports (any thread).
  static bool isMinimised();
  static bool isShown();

  // ---- tests ----
  // SDL's id of the window (for synthetic events), 0 without a window.
  static uint32_t sdlWindowId();
  // Reads the presented picture back from the renderer: the whole output
  // (width x height pixels as given) as 32-bit ARGB. False when the renderer
  // cannot read back.
  static bool readBack(uint32_t* into, int width, int height);
  // The size of the renderer's output in pixels.
  static bool outputSize(int& width, int& height);
  // The clipboard's UTF-8 text, read and written on the window thread, which
  // owns SDL video; false when there is no window or no text.
  static bool getClipboardText(std::string& utf8);
  static bool setClipboardText(const std::string& utf8);
  // Returns once every event pushed so far is translated and waits for the
  // main thread (at once without a window).
  static void settle();
};
