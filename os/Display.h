// The display modes of the first display, as SDL reports them. Plain C++;
// main thread. The answers come from the copy the window thread keeps, read
// when it opens SDL video; before the window thread has opened it (and after
// it has closed it) the display is unknown.
#pragma once

struct OsDisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;      // bits per pixel
  int frequency = 0;  // Hz; 0 when the driver does not say
};

// Mode `index` of the display (0 upward); index -1 is the desktop's own
// settings. A display that lists no modes lists its desktop mode. False
// past the last mode or while the display is unknown.
bool osDisplayMode(int index, OsDisplayMode& mode);

// The usable area of the desktop (less panels and task bars), in pixels.
// False when unknown.
bool osDesktopUsableSize(int& width, int& height);
