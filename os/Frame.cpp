#include "os/Frame.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constinit OsFrame sharedFrame;
std::atomic<int> publishedDepth{0};

}  // namespace

OsFrame* OsFrame::shared() { return &sharedFrame; }

int OsFrame::copyIn(int xDest, int yDest, const uint32_t* bits, int srcScan, int srcRows, int xSrc,
                    int ySrc, int w, int h) {
  // Clip against the source bitmap, then against the frame; every cut moves
  // both sides alike.
  if (xSrc < 0) {
    xDest -= xSrc;
    w += xSrc;
    xSrc = 0;
  }
  if (ySrc < 0) {
    yDest -= ySrc;
    h += ySrc;
    ySrc = 0;
  }
  w = std::min(w, srcScan - xSrc);
  h = std::min(h, srcRows - ySrc);
  if (xDest < 0) {
    xSrc -= xDest;
    w += xDest;
    xDest = 0;
  }
  if (yDest < 0) {
    ySrc -= yDest;
    h += yDest;
    yDest = 0;
  }
  w = std::min(w, frameWidth - xDest);
  h = std::min(h, frameHeight - yDest);
  if (w <= 0 || h <= 0) return 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (int row = 0; row < h; row++)
      std::memcpy(&pixels_[(yDest + row) * frameWidth + xDest],
                  &bits[size_t(ySrc + row) * size_t(srcScan) + size_t(xSrc)], size_t(w) * 4);
    dirtyX1_ = std::min(dirtyX1_, xDest);
    dirtyY1_ = std::min(dirtyY1_, yDest);
    dirtyX2_ = std::max(dirtyX2_, xDest + w);
    dirtyY2_ = std::max(dirtyY2_, yDest + h);
  }
  if (notify_ != nullptr) notify_(notifyContext_);
  return h;
}

uint32_t OsFrame::pixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  return pixels_[y * frameWidth + x];
}

bool OsFrame::takeChanges(int& x1, int& y1, int& x2, int& y2, uint32_t* into) {
  std::lock_guard<std::mutex> guard(lock_);
  if (dirtyX1_ >= dirtyX2_ || dirtyY1_ >= dirtyY2_) return false;
  x1 = dirtyX1_;
  y1 = dirtyY1_;
  x2 = dirtyX2_;
  y2 = dirtyY2_;
  if (into != nullptr)
    for (int y = y1; y < y2; y++)
      std::memcpy(&into[y * frameWidth + x1], &pixels_[y * frameWidth + x1], size_t(x2 - x1) * 4);
  dirtyX1_ = frameWidth;
  dirtyY1_ = frameHeight;
  dirtyX2_ = dirtyY2_ = 0;
  return true;
}

void OsFrame::setNotifier(void (*notify)(void*), void* context) {
  notify_ = notify;
  notifyContext_ = context;
}

void OsFrame::reset() {
  std::lock_guard<std::mutex> guard(lock_);
  std::memset(pixels_, 0, sizeof pixels_);
  dirtyX1_ = frameWidth;
  dirtyY1_ = frameHeight;
  dirtyX2_ = dirtyY2_ = 0;
}

int osDesktopDepth() {
  int depth = publishedDepth.load();
  if (depth != 0) return depth;
  // Before the window thread has published it, SDL may already know the
  // desktop (video set up by someone else); otherwise the depth is unknown.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0;
  return int(SDL_BITSPERPIXEL(mode.format));
}

void osSetDesktopDepth(int bits) { publishedDepth.store(bits); }
