#include "os/Frame.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constinit OsFrame sharedFrame;
std::atomic<int> publishedDepth{0};

}  // namespace

namespace {

// Clips one axis of a copy against the source bitmap, then against the
// frame; every cut moves both sides alike.
void clipAxis(int& dest, int& src, int& length, int srcLimit, int destLimit) {
  if (src < 0) {
    dest -= src;
    length += src;
    src = 0;
  }
  length = std::min(length, srcLimit - src);
  if (dest < 0) {
    src -= dest;
    length += dest;
    dest = 0;
  }
  length = std::min(length, destLimit - dest);
}

}  // namespace

OsFrame* OsFrame::shared() { return &sharedFrame; }

int OsFrame::copyIn(int xDest, int yDest, const uint32_t* bits, int srcScan, int srcRows, int xSrc,
                    int ySrc, int w, int h) {
  clipAxis(xDest, xSrc, w, srcScan, frameWidth);
  clipAxis(yDest, ySrc, h, srcRows, frameHeight);
  if (w <= 0 || h <= 0) return 0;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (int row = 0; row < h; row++)
      std::memcpy(&pixels_[(yDest + row) * frameWidth + xDest],
                  &bits[size_t(ySrc + row) * size_t(srcScan) + size_t(xSrc)], size_t(w) * 4);
    addChange(Rect{xDest, yDest, xDest + w, yDest + h});
  }
  if (notify_ != nullptr) notify_(notifyContext_);
  return h;
}

uint32_t OsFrame::pixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= frameWidth || y >= frameHeight) return 0;
  std::lock_guard<std::mutex> guard(lock_);
  return pixels_[y * frameWidth + x];
}

namespace {

bool overlaps(const OsFrame::Rect& a, const OsFrame::Rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

OsFrame::Rect united(const OsFrame::Rect& a, const OsFrame::Rect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

}  // namespace

// Overlapping rectangles become one, so that no pixel is handed over twice;
// a merge can make the result overlap others, so it is filed again. Past
// the capacity everything becomes one rectangle.
void OsFrame::addChange(Rect r) {
  dirtyX1_ = std::min(dirtyX1_, r.x1);
  dirtyY1_ = std::min(dirtyY1_, r.y1);
  dirtyX2_ = std::max(dirtyX2_, r.x2);
  dirtyY2_ = std::max(dirtyY2_, r.y2);
  for (int i = 0; i < changeCount_;) {
    if (!overlaps(changes_[i], r)) {
      i++;
      continue;
    }
    r = united(changes_[i], r);
    changes_[i] = changes_[--changeCount_];
    i = 0;
  }
  if (changeCount_ == rectCapacity) {
    changes_[0] = Rect{dirtyX1_, dirtyY1_, dirtyX2_, dirtyY2_};
    changeCount_ = 1;
    return;
  }
  changes_[changeCount_++] = r;
}

void OsFrame::forgetChanges() {
  dirtyX1_ = frameWidth;
  dirtyY1_ = frameHeight;
  dirtyX2_ = dirtyY2_ = 0;
  changeCount_ = 0;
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
  forgetChanges();
  return true;
}

int OsFrame::takeChangedRects(Rect* rects, Upload upload, void* context) {
  std::lock_guard<std::mutex> guard(lock_);
  int count = changeCount_;
  for (int i = 0; i < count; i++) {
    const Rect& r = changes_[i];
    rects[i] = r;
    if (upload != nullptr) upload(context, r, &pixels_[r.y1 * frameWidth + r.x1], frameWidth);
  }
  forgetChanges();
  return count;
}

void OsFrame::setNotifier(void (*notify)(void*), void* context) {
  notify_ = notify;
  notifyContext_ = context;
}

void OsFrame::reset() {
  std::lock_guard<std::mutex> guard(lock_);
  std::memset(pixels_, 0, sizeof pixels_);
  forgetChanges();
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
