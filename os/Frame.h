// The picture the main thread hands to the window thread: one shared
// 800 x 600 frame of 32-bit pixels, rows top-down. The main thread copies
// repainted rectangles in (the place where a Windows program would call
// SetDIBitsToDevice); the window thread takes the rectangles that changed
// since its last look and uploads them. A notifier, when set, tells the
// window thread that there is something to take.
//
// Also here: the desktop's depth in bits per pixel, which the window thread
// publishes once it has opened the display.
#pragma once
#include <cstdint>
#include <mutex>

class OsFrame {
public:
  static constexpr int frameWidth = 800;
  static constexpr int frameHeight = 600;

  // The one frame of the process.
  static OsFrame* shared();

  // Copies the w x h rectangle at (xSrc, ySrc) of a top-down bitmap of
  // srcScan pixels per row and srcRows rows to (xDest, yDest) of the frame,
  // clipped to the bitmap and to the frame. Returns the number of rows copied.
  int copyIn(int xDest, int yDest, const uint32_t* bits, int srcScan, int srcRows, int xSrc,
             int ySrc, int w, int h);

  // One pixel of the frame (0 outside it); for tests and the window thread.
  uint32_t pixelAt(int x, int y);

  // Takes the union of the rectangles copied in since the last call (right and
  // bottom exclusive); false when nothing changed. With `into` (a buffer of
  // frameWidth x frameHeight pixels) the changed rectangle is copied there
  // under the frame's lock, so the caller uploads a consistent picture.
  bool takeChanges(int& x1, int& y1, int& x2, int& y2, uint32_t* into);

  // A changed rectangle, right and bottom exclusive.
  struct Rect {
    int x1, y1, x2, y2;
  };
  // How many separate rectangles the frame keeps before it merges them.
  static constexpr int rectCapacity = 16;

  // Takes the rectangles copied in since the last call (at most
  // rectCapacity, none overlapping another; overlapping copies are
  // merged). Under the frame's lock, `upload` (when given) gets each with
  // the frame's pixel at its top left and the frame's row length, so that
  // the caller copies a consistent picture straight from the frame.
  // Returns their count, 0 when nothing changed.
  using Upload = void (*)(void* context, const Rect& rect, const uint32_t* pixels, int scan);
  int takeChangedRects(Rect* rects, Upload upload, void* context);

  // Called (on the main thread, outside the lock) after every copy that
  // changed pixels.
  void setNotifier(void (*notify)(void* context), void* context);

  // Clears the frame to 0 and forgets the changes (tests start from here).
  void reset();

private:
  std::mutex lock_;
  void addChange(Rect r);
  void forgetChanges();

  int dirtyX1_ = frameWidth, dirtyY1_ = frameHeight, dirtyX2_ = 0, dirtyY2_ = 0;
  Rect changes_[rectCapacity] = {};
  int changeCount_ = 0;
  void (*notify_)(void*) = nullptr;
  void* notifyContext_ = nullptr;
  uint32_t pixels_[frameWidth * frameHeight] = {};
};

// Bits per pixel of the desktop, 0 while not known (the display is not open
// yet, or its settings cannot be read).
int osDesktopDepth();
// The window thread records the depth once it has opened the display.
void osSetDesktopDepth(int bits);
