#include "os/Display.h"

#include <SDL.h>

#include <mutex>

#include "os/DisplayCache.h"

namespace {

// What the window thread knows of the display once it owns SDL video. While
// it runs, SDL video belongs to it (X11 is not to be asked from two threads),
// so the other threads read this copy.
struct DisplayCache {
  bool valid = false;
  int modeCount = 0;
  OsDisplayMode modes[osDisplayCacheModes];
  OsDisplayMode desktop;
  int usableWidth = 0, usableHeight = 0;
};

constinit DisplayCache cache;
std::mutex cacheLock;

OsDisplayMode modeFrom(const SDL_DisplayMode& sdl) {
  OsDisplayMode mode;
  mode.width = sdl.w;
  mode.height = sdl.h;
  mode.depth = int(SDL_BITSPERPIXEL(sdl.format));
  mode.frequency = sdl.refresh_rate;
  return mode;
}

// Asks SDL directly; the caller owns SDL video at that moment.
void readDisplay(DisplayCache& into) {
  into.valid = false;
  SDL_DisplayMode sdl;
  if (SDL_GetDesktopDisplayMode(0, &sdl) != 0) return;
  into.desktop = modeFrom(sdl);
  int count = SDL_GetNumDisplayModes(0);
  into.modeCount = 0;
  for (int i = 0; i < count && into.modeCount < osDisplayCacheModes; i++)
    if (SDL_GetDisplayMode(0, i, &sdl) == 0 && sdl.w > 0 && sdl.h > 0) into.modes[into.modeCount++] = modeFrom(sdl);
  // Drivers that list no real modes (offscreen lists an empty one) still
  // run the desktop's own.
  if (into.modeCount == 0) into.modes[into.modeCount++] = into.desktop;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    into.usableWidth = usable.w;
    into.usableHeight = usable.h;
  } else {
    into.usableWidth = into.desktop.width;
    into.usableHeight = into.desktop.height;
  }
  into.valid = true;
}

// SDL video is started once, by the window thread (a second start of the
// X11 driver in one process can fail and land on a headless driver); until
// it has, the display is not known.
bool snapshot(DisplayCache& into) {
  std::lock_guard<std::mutex> guard(cacheLock);
  if (!cache.valid) return false;
  into = cache;
  return true;
}

}  // namespace

void osRefreshDisplayCache() {
  static DisplayCache fresh;  // window thread only
  readDisplay(fresh);
  std::lock_guard<std::mutex> guard(cacheLock);
  cache = fresh;
}

void osForgetDisplayCache() {
  std::lock_guard<std::mutex> guard(cacheLock);
  cache.valid = false;
}

bool osDisplayMode(int index, OsDisplayMode& mode) {
  static DisplayCache copy;  // main thread's scratch; too large for the stack
  if (!snapshot(copy)) return false;
  if (index == -1) {
    mode = copy.desktop;
    return true;
  }
  if (index < 0 || index >= copy.modeCount) return false;
  mode = copy.modes[index];
  return true;
}

bool osDesktopUsableSize(int& width, int& height) {
  static DisplayCache copy;
  if (!snapshot(copy)) return false;
  width = copy.usableWidth;
  height = copy.usableHeight;
  return true;
}
