#include "platform/image/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/image/pop/Alpha.h"
#include "platform/image/pop/Alpha2.h"
#include "platform/image/pop/MixAlpha.h"
#include "platform/image/pop/MixTransparent.h"
#include "platform/image/pop/Opaque.h"
#include "platform/image/pop/PixelMath.h"
#include "platform/image/pop/Transparent.h"

J_DEFINE_CLASS(rt_image_Graphics, rt_image_Image, rt_image_Graphics::clinit)

rt_image_pop_MixTransparent* rt_image_Graphics::mixTransparentPop;
rt_image_pop_Transparent* rt_image_Graphics::transparentPop;
rt_image_pop_Opaque* rt_image_Graphics::opaquePop;
rt_image_pop_Alpha* rt_image_Graphics::alphaPop;
rt_image_pop_Alpha2* rt_image_Graphics::alpha2Pop;
rt_image_pop_MixAlpha* rt_image_Graphics::mixAlphaPop;

void rt_image_Graphics::clinit() {
  mixTransparentPop = jnew<rt_image_pop_MixTransparent>();
  transparentPop = jnew<rt_image_pop_Transparent>();
  opaquePop = jnew<rt_image_pop_Opaque>();
  alphaPop = jnew<rt_image_pop_Alpha>();
  alpha2Pop = jnew<rt_image_pop_Alpha2>();
  mixAlphaPop = jnew<rt_image_pop_MixAlpha>();
}

// ============================================================================
// Set-up and choice of operation
// ============================================================================

rt_image_Graphics::rt_image_Graphics(rt_image_Image* target) {
  pixels = target->pixels;
  offset = baseOffset = target->offset;
  scan = target->scan;
  width = target->width;
  height = target->height;
  transparency = target->transparency;
}

rt_image_Graphics* rt_image_Graphics::clipTo(rt_image_Image* target, jint x1, jint y1, jint x2,
                                             jint y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  originX = x1;
  originY = y1;
  width = std::max(std::min(x2, target->width) - x1, 0);
  height = std::max(std::min(y2, target->height) - y1, 0);
  pixels = target->pixels;
  scan = target->scan;
  transparency = target->transparency;
  offset = baseOffset = target->offset + y1 * scan + x1;
  return this;
}

void rt_image_Graphics::translate(jint dx, jint dy) {
  originX -= dx;
  originY -= dy;
}

rt_image_Graphics* rt_image_Graphics::setSize(jint width, jint height, jfloat growth) {
  jint needed = width * height;
  jint oldLength = pixels == nullptr ? 0 : pixels->length;
  if (oldLength < needed) {
    jint grown = jint(std::floor(jdouble(oldLength) * growth + 0.5));
    pixels = jNewArray<jint>(std::max(needed, grown));
  }
  this->width = width;
  this->height = height;
  scan = width;
  offset = baseOffset = 0;
  originX = originY = 0;
  return this;
}

rt_image_Scans* rt_image_Graphics::getScans() {
  if (scans == nullptr) scans = jnew<rt_image_Scans>();
  return scans;
}

rt_image_POP* rt_image_Graphics::getPOP(jint transparency, jint alpha) {
  if (alpha > 256) return nullptr;
  if ((alpha & 0xFF) != 0) {
    if (transparency <= 0) return mixTransparentPop;
    return mixAlphaPop;
  }
  if (transparency == 0) return opaquePop;
  if (transparency < 0) return transparentPop;
  // A destination that keeps alpha needs the compositing form.
  if (this->transparency != 0) return alpha2Pop;
  return alphaPop;
}

// ============================================================================
// Shapes
// ============================================================================

// x1..x2, y1..y2 exclusive, in view coordinates and already clipped.
void rt_image_Graphics::fillViewRect(jint x1, jint y1, jint x2, jint y2, rt_image_POP* pop,
                                     jint colour) {
  jint count = x2 - x1;
  for (jint y = y1; y < y2; y++) {
    jint rowOffset = offset + y * scan + x1;
    if (pop != nullptr)
      pop->fillSpan(colour, pixels, rowOffset, count);
    else
      rt_image_pixel::fillPixels(rt_image_pixel::pixelsOf(pixels) + rowOffset, count,
                                 uint32_t(colour));
  }
}

// Coordinates are widened before the origin is taken off, so that far-off
// shapes clip instead of wrapping around.
void rt_image_Graphics::fillRect(jint x, jint y, jint width, jint height, rt_image_POP* pop,
                                 jint colour) {
  int64_t left = int64_t(x) - originX, top = int64_t(y) - originY;
  int64_t x1 = std::max<int64_t>(left, 0), y1 = std::max<int64_t>(top, 0);
  int64_t x2 = std::min<int64_t>(left + width, this->width);
  int64_t y2 = std::min<int64_t>(top + height, this->height);
  if (x1 >= x2 || y1 >= y2) return;
  fillViewRect(jint(x1), jint(y1), jint(x2), jint(y2), pop, colour);
}

void rt_image_Graphics::clear(jint colour) {
  if (width > 0 && height > 0) fillViewRect(0, 0, width, height, nullptr, colour);
}

void rt_image_Graphics::drawRect(jint x, jint y, jint width, jint height, rt_image_POP* pop,
                                 jint colour) {
  if (width < 1 || height < 1) return;
  jint right = x + width - 1;
  jint bottom = y + height - 1;
  if (width == 1) {
    fillVerticalSpan(x, y, bottom, pop, colour);
    return;
  }
  fillHorizontalSpan(x, y, right, pop, colour);
  if (height >= 2) fillHorizontalSpan(x, bottom, right, pop, colour);
  if (height >= 3) {
    fillVerticalSpan(x, y + 1, bottom - 1, pop, colour);
    fillVerticalSpan(right, y + 1, bottom - 1, pop, colour);
  }
}

void rt_image_Graphics::fillHorizontalSpan(jint x1, jint y, jint x2, rt_image_POP* pop,
                                           jint colour) {
  int64_t row = int64_t(y) - originY;
  if (row < 0 || row >= height) return;
  int64_t left = std::max<int64_t>(int64_t(x1) - originX, 0);
  int64_t right = std::min<int64_t>(int64_t(x2) - originX, width - 1);
  if (left > right) return;
  fillViewRect(jint(left), jint(row), jint(right + 1), jint(row + 1), pop, colour);
}

void rt_image_Graphics::fillVerticalSpan(jint x, jint y1, jint y2, rt_image_POP* pop, jint colour) {
  int64_t column = int64_t(x) - originX;
  if (column < 0 || column >= width) return;
  int64_t top = std::max<int64_t>(int64_t(y1) - originY, 0);
  int64_t bottom = std::min<int64_t>(int64_t(y2) - originY, height - 1);
  if (top > bottom) return;
  fillViewRect(jint(column), jint(top), jint(column + 1), jint(bottom + 1), pop, colour);
}

// (x, y) in view coordinates, inside the view.
void rt_image_Graphics::putPixel(jint x, jint y, rt_image_POP* pop, jint colour) {
  jint at = offset + y * scan + x;
  if (pop != nullptr)
    pop->fillSpan(colour, pixels, at, 1);
  else
    pixels->data[at] = colour;
}

namespace {

jint outcode(int64_t x, int64_t y, jint width, jint height) {
  return (x < 0 ? 1 : 0) | (x >= width ? 2 : 0) | (y < 0 ? 4 : 0) | (y >= height ? 8 : 0);
}

// Ceiling of a / b for b > 0.
int64_t ceilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// The steps i (0 .. last) for which start + sign * i lies in 0 .. size - 1.
void limitSteps(int64_t start, int sign, jint size, int64_t& low, int64_t& high) {
  if (sign > 0) {
    low = std::max(low, -start);
    high = std::min(high, int64_t(size) - 1 - start);
  } else {
    low = std::max(low, start - (int64_t(size) - 1));
    high = std::min(high, start);
  }
}

}  // namespace

// Pixel i of the line lies at major start + i and minor start +
// floor((0x8000 + i * slope) / 65536), both stepped towards the end point.
// Clipping only narrows the range of i, so the pixels drawn inside the view
// are exactly those of the unclipped line.
void rt_image_Graphics::drawLine(jint x1, jint y1, jint x2, jint y2, rt_image_POP* pop,
                                 jint colour) {
  if (x1 == x2) {
    fillVerticalSpan(x1, std::min(y1, y2), std::max(y1, y2), pop, colour);
    return;
  }
  if (y1 == y2) {
    fillHorizontalSpan(std::min(x1, x2), y1, std::max(x1, x2), pop, colour);
    return;
  }
  int64_t vx1 = int64_t(x1) - originX, vy1 = int64_t(y1) - originY;
  int64_t vx2 = int64_t(x2) - originX, vy2 = int64_t(y2) - originY;
  if ((outcode(vx1, vy1, width, height) & outcode(vx2, vy2, width, height)) != 0) return;

  bool xMajor = std::abs(vx2 - vx1) >= std::abs(vy2 - vy1);
  int64_t majorStart = xMajor ? vx1 : vy1, minorStart = xMajor ? vy1 : vx1;
  int64_t majorDiff = xMajor ? vx2 - vx1 : vy2 - vy1;
  int64_t minorDiff = xMajor ? vy2 - vy1 : vx2 - vx1;
  int majorSign = majorDiff > 0 ? 1 : -1, minorSign = minorDiff > 0 ? 1 : -1;
  int64_t majorLength = std::abs(majorDiff), minorLength = std::abs(minorDiff);
  jint majorSize = xMajor ? width : height, minorSize = xMajor ? height : width;
  int64_t slope = majorLength == minorLength ? 65536 : (minorLength << 16) / majorLength;

  // Steps inside the view along the major axis.
  int64_t low = 0, high = majorLength;
  limitSteps(majorStart, majorSign, majorSize, low, high);
  // Minor offsets m inside the view, turned into steps: floor((0x8000 + i *
  // slope) / 65536) >= m  <=>  i >= ceil((m * 65536 - 0x8000) / slope).
  int64_t minorLow = 0, minorHigh = minorLength;
  limitSteps(minorStart, minorSign, minorSize, minorLow, minorHigh);
  if (minorLow > minorHigh) return;
  if (slope == 0) {
    if (minorLow > 0) return;
  } else {
    low = std::max(low, ceilDiv(minorLow * 65536 - 0x8000, slope));
    high = std::min(high, ceilDiv((minorHigh + 1) * 65536 - 0x8000, slope) - 1);
  }
  for (int64_t i = low; i <= high; i++) {
    int64_t major = majorStart + majorSign * i;
    int64_t minor = minorStart + minorSign * ((0x8000 + i * slope) >> 16);
    if (xMajor)
      putPixel(jint(major), jint(minor), pop, colour);
    else
      putPixel(jint(minor), jint(major), pop, colour);
  }
}

void rt_image_Graphics::copyArea(jint x1, jint y1, jint x2, jint y2, jint dx, jint dy) {
  x1 = std::max(x1 - originX, 0);
  y1 = std::max(y1 - originY, 0);
  x2 = std::min(x2 - originX, width);
  y2 = std::min(y2 - originY, height);
  // Keep the destination inside the view.
  if (x1 + dx < 0)
    x1 = -dx;
  else if (x2 + dx > width)
    x2 = width - dx;
  if (y1 + dy < 0)
    y1 = -dy;
  else if (y2 + dy > height)
    y2 = height - dy;
  if (x1 >= x2 || y1 >= y2) return;
  jint count = x2 - x1;
  jint shift = dx + dy * scan;
  auto moveRow = [&](jint y) {
    jint from = offset + y * scan + x1;
    std::memmove(pixels->data + from + shift, pixels->data + from, size_t(count) * 4);
  };
  // Rows moving down are taken from the last so none is overwritten first.
  if (dy > 0)
    for (jint y = y2 - 1; y >= y1; y--) moveRow(y);
  else
    for (jint y = y1; y < y2; y++) moveRow(y);
}

// ============================================================================
// Images
// ============================================================================

void rt_image_Graphics::drawImage(rt_image_Image* image, jint x, jint y) {
  drawImage(image, x, y, image->width + x, image->height + y, 0, 0, image->width, image->height,
            nullptr, 0);
}

void rt_image_Graphics::drawImage(rt_image_Image* image, jint x, jint y, rt_image_POP* pop) {
  drawImage(image, x, y, x + image->width, y + image->height, 0, 0, image->width, image->height,
            pop, 0);
}

void rt_image_Graphics::drawImage(rt_image_Image* image, jint x, jint y, rt_image_POP* pop,
                                  jint alpha) {
  drawImage(image, x, y, x + image->width, y + image->height, 0, 0, image->width, image->height,
            pop, alpha);
}

void rt_image_Graphics::drawImage(rt_image_Image* image, jint x, jint y, jint width, jint height,
                                  rt_image_POP* pop, jint alpha) {
  // A negative size spans the same box from its far side, which mirrors.
  if (width < 0) x -= width;
  if (height < 0) y -= height;
  drawImage(image, x, y, x + width, y + height, 0, 0, image->width, image->height, pop, alpha);
}

void rt_image_Graphics::drawImage(rt_image_Image* image, jint dx, jint dy, jint sx, jint sy,
                                  jint width, jint height) {
  drawImage(image, dx, dy, dx + width, dy + height, sx, sy, sx + width, sy + height, nullptr, 0);
}

void rt_image_Graphics::drawImage(rt_image_Image* image, jint dx, jint dy, jint sx, jint sy,
                                  jint width, jint height, rt_image_POP* pop, jint alpha) {
  drawImage(image, dx, dy, dx + width, dy + height, sx, sy, sx + width, sy + height, pop, alpha);
}

namespace {

// Orders one axis; a reversed destination or source flips its mirror state.
// False when either extent is 0.
bool normaliseAxis(jint& d1, jint& d2, jint& s1, jint& s2, bool& mirrored) {
  if (d1 == d2 || s1 == s2) return false;
  if (d2 < d1) {
    std::swap(d1, d2);
    mirrored = !mirrored;
  }
  if (s2 < s1) {
    std::swap(s1, s2);
    mirrored = !mirrored;
  }
  return true;
}

// The image's own alpha folded into alpha when no operation is given.
jint withOwnAlpha(rt_image_Image* image, jint alpha) {
  jint own = image->transparency & 0xFF;
  if (own == 0) return alpha;
  return (alpha & 0xFF) != 0 ? (alpha * own) >> 8 : own;
}

}  // namespace

void rt_image_Graphics::drawImage(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2,
                                  jint sx1, jint sy1, jint sx2, jint sy2, rt_image_POP* pop,
                                  jint alpha) {
  if (pop == nullptr) {
    alpha = withOwnAlpha(image, alpha);
    pop = getPOP(image->transparency, alpha);
    if (pop == nullptr) return;
  }
  if (image->flags & mirrorXFlag) {
    sx1 = image->width - sx1;
    sx2 = image->width - sx2;
  }
  if (image->flags & mirrorYFlag) {
    sy1 = image->height - sy1;
    sy2 = image->height - sy2;
  }
  bool mirrorX = false, mirrorY = false;
  if (!normaliseAxis(dx1, dx2, sx1, sx2, mirrorX)) return;
  if (!normaliseAxis(dy1, dy2, sy1, sy2, mirrorY)) return;
  dx1 -= originX;
  dx2 -= originX;
  dy1 -= originY;
  dy2 -= originY;
  if (dx2 - dx1 == sx2 - sx1 && dy2 - dy1 == sy2 - sy1)
    drawUnscaled(image, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, mirrorX, mirrorY, pop, alpha);
  else
    drawScaled(image, dx1, dy1, dx2, dy2, sx1, sy1, sx2, sy2, mirrorX, mirrorY, pop, alpha);
}

namespace {

// Clips one axis of an unscaled draw: the destination d1..d2 to the view,
// the source s1..s2 to the image. A cut on one side removes the matching
// pixels of the other: at the same end, or at the far end on a mirrored axis.
bool clipUnscaledAxis(jint& d1, jint& d2, jint& s1, jint& s2, jint viewSize, jint imageSize,
                      bool mirrored) {
  if (d1 < 0) {
    jint cut = -d1;
    if (mirrored)
      s2 -= cut;
    else
      s1 += cut;
    d1 = 0;
  }
  if (d2 > viewSize) {
    jint cut = d2 - viewSize;
    if (mirrored)
      s1 += cut;
    else
      s2 -= cut;
    d2 = viewSize;
  }
  if (s1 < 0) {
    if (mirrored)
      d2 += s1;
    else
      d1 -= s1;
    s1 = 0;
  }
  if (s2 > imageSize) {
    jint cut = s2 - imageSize;
    if (mirrored)
      d1 += cut;
    else
      d2 -= cut;
    s2 = imageSize;
  }
  return d1 < d2 && s1 < s2;
}

}  // namespace

void rt_image_Graphics::drawUnscaled(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2,
                                     jint sx1, jint sy1, jint sx2, jint sy2, bool mirrorX,
                                     bool mirrorY, rt_image_POP* pop, jint alpha) {
  if (!clipUnscaledAxis(dx1, dx2, sx1, sx2, width, image->width, mirrorX)) return;
  if (!clipUnscaledAxis(dy1, dy2, sy1, sy2, height, image->height, mirrorY)) return;
  jint count = dx2 - dx1;
  jint rows = dy2 - dy1;
  for (jint r = 0; r < rows; r++) {
    // A mirrored axis lands the source's first row at the bottom.
    jint dstRow = mirrorY ? dy2 - 1 - r : dy1 + r;
    jint srcAt = image->offset + (sy1 + r) * image->scan + sx1;
    jint dstAt = offset + dstRow * scan + dx1;
    if (image->pixels != nullptr) {
      if (mirrorX)
        pop->drawMirroredRow(image->pixels, pixels, srcAt, dstAt, count, alpha);
      else
        pop->drawRow(image->pixels, pixels, srcAt, dstAt, count, alpha);
    } else if (image->indices != nullptr) {
      if (mirrorX)
        pop->drawMirroredIndexedRow(image->indices, pixels, srcAt, dstAt, count, image->palette);
      else
        pop->drawIndexedRow(image->indices, pixels, srcAt, dstAt, count, image->palette);
    }
  }
}

namespace {

// One axis of nearest-sample scaling: n destination pixels in drawing order,
// pixel c sampling 16.16 position first + j * step with j = c, or
// j = n - 1 - c on a mirrored axis (the last sample first, stepping back).
struct SampleAxis {
  int64_t first;
  int64_t step;
  jint n;
  bool mirrored;

  SampleAxis(jint s1, jint s2, jint n, bool mirrored)
      : step(int64_t(s2 - s1) * 65536 / n), n(n), mirrored(mirrored) {
    first = int64_t(s1) * 65536 + step / 2;
  }
  int64_t position(jint c) const { return first + (mirrored ? n - 1 - c : c) * step; }
  jint signedStep() const { return jint(mirrored ? -step : step); }

  // The pixels c in [low, high) whose samples lie inside 0 .. size - 1.
  void samplesInside(jint size, jint& low, jint& high) const {
    int64_t limit = int64_t(size) * 65536;
    int64_t jLow = first >= 0 ? 0 : ceilDiv(-first, step);
    int64_t jHigh = first >= limit ? 0 : std::min<int64_t>(n, ceilDiv(limit - first, step));
    jLow = std::min<int64_t>(jLow, n);
    jHigh = std::max(jHigh, jLow);
    low = jint(mirrored ? n - jHigh : jLow);
    high = jint(mirrored ? n - jLow : jHigh);
  }
};

// Narrows the destination pixels c in [low, high) (pixel c at d1 + c) to the view.
void clipToView(jint d1, jint viewSize, jint& low, jint& high) {
  low = std::max(low, -d1);
  high = std::min(high, viewSize - d1);
}

}  // namespace

void rt_image_Graphics::drawScaled(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2,
                                   jint sx1, jint sy1, jint sx2, jint sy2, bool mirrorX,
                                   bool mirrorY, rt_image_POP* pop, jint alpha) {
  SampleAxis xs(sx1, sx2, dx2 - dx1, mirrorX);
  SampleAxis ys(sy1, sy2, dy2 - dy1, mirrorY);
  if (xs.step == 0 || ys.step == 0) return;
  jint c1, c2, r1, r2;
  xs.samplesInside(image->width, c1, c2);
  ys.samplesInside(image->height, r1, r2);
  clipToView(dx1, width, c1, c2);
  clipToView(dy1, height, r1, r2);
  if (c1 >= c2 || r1 >= r2) return;
  jint x16 = jint(xs.position(c1));
  jint dx16 = xs.signedStep();
  jint count = c2 - c1;
  for (jint r = r1; r < r2; r++) {
    jint srcRow = image->offset + jint(ys.position(r) >> 16) * image->scan;
    jint dstAt = offset + (dy1 + r) * scan + dx1 + c1;
    if (image->pixels != nullptr)
      pop->drawScaledRow(image->pixels, pixels, srcRow, x16, dx16, dstAt, count, alpha);
    else if (image->indices != nullptr)
      pop->drawScaledIndexedRow(image->indices, pixels, srcRow, x16, dx16, dstAt, count,
                                image->palette);
  }
}

// ---- sub-pixel placement ---------------------------------------------------

namespace {

// One axis of a placement at 1/256 pixel. The image's samples (columns or
// rows, in drawing order) are n pixels wide starting at start256 (view
// coordinates in 256ths). With a fraction f = start256 & 0xFF, destination
// pixel p0 = start256 >> 8 is a partial one (256 - f of it covered by sample
// 0), the following pixels mix two samples, and pixel p0 + n is a partial one
// covered f by sample n - 1. Destination pixel p shows "current" sample
// p - p0 (for the last partial pixel: n, whose previous sample is drawn).
struct SubPixelAxis {
  jint first = 0;  // first destination pixel drawn
  jint index = 0;  // its current sample
  jint fraction = 0;
  bool partialFirst = false;
  bool partialLast = false;
  jint whole = 0;

  bool plan(int64_t start256, jint n, jint viewSize) {
    fraction = jint(start256 & 0xFF);
    int64_t p0 = start256 >> 8;
    int64_t end = p0 + n + (fraction != 0 ? 1 : 0);
    int64_t a = std::max<int64_t>(p0, 0), b = std::min<int64_t>(end, viewSize);
    if (a >= b) return false;
    first = jint(a);
    index = jint(a - p0);
    partialFirst = fraction != 0 && a == p0;
    partialLast = fraction != 0 && b == end;
    whole = jint(b - a) - partialFirst - partialLast;
    return true;
  }

  // The run width for the pixel operation: 256ths, the top bit announcing the
  // partial first pixel.
  jint runCount() const {
    return jint((partialFirst ? 0x80000000u : 0u) | (uint32_t(whole) << 8) |
                (partialLast ? uint32_t(fraction) : 0u));
  }
};

// Narrows samples 0 .. n - 1 of an axis to those inside the image: moves the
// start by the samples cut off the front (in drawing order) and returns the
// first kept sample; n becomes the number kept.
jint keepSamplesInside(const SampleAxis& axis, jint size, int64_t& start256, jint& n) {
  jint low, high;
  axis.samplesInside(size, low, high);
  start256 += int64_t(low) * 256;
  n = std::max(high - low, 0);
  return low;
}

}  // namespace

void rt_image_Graphics::drawImage(rt_image_Image* image, jfloat x, jfloat y, jint width,
                                  jint height, jint sx, jint sy, jint swidth, jint sheight,
                                  rt_image_POP* pop, jint alpha) {
  if (swidth < 0 || sheight < 0 || (swidth == 0 && sheight == 0)) return;
  jint X = jint(x * 256.0f), Y = jint(y * 256.0f);
  jint fx = X & 0xFF, fy = Y & 0xFF;
  if (fx == 0 && fy == 0) {
    jint x0 = X >> 8, y0 = Y >> 8;
    drawImage(image, x0, y0, x0 + width, y0 + height, sx, sy, sx + swidth, sy + sheight, pop,
              alpha);
    return;
  }
  if (pop == nullptr) pop = getPOP(image->transparency, alpha);
  if (pop == nullptr || width == 0 || height == 0 || swidth == 0 || sheight == 0) return;
  if (image->pixels == nullptr) return;

  // Mirroring: the frame's flags turn the source round, a negative size spans
  // the box from its far side.
  bool mirrorX = (image->flags & mirrorXFlag) != 0, mirrorY = (image->flags & mirrorYFlag) != 0;
  if (mirrorX) sx = image->width - sx - swidth;
  if (mirrorY) sy = image->height - sy - sheight;
  int64_t left = int64_t(X) - int64_t(originX) * 256;
  int64_t top = int64_t(Y) - int64_t(originY) * 256;
  if (width < 0) {
    width = -width;
    left -= int64_t(width) * 256;
    mirrorX = !mirrorX;
  }
  if (height < 0) {
    height = -height;
    top -= int64_t(height) * 256;
    mirrorY = !mirrorY;
  }

  bool sameSize = swidth == width && sheight == height;
  SampleAxis xs(sx, sx + swidth, width, mirrorX);
  SampleAxis ys(sy, sy + sheight, height, mirrorY);
  if (xs.step == 0 || ys.step == 0) return;
  jint columns = width, rows = height;
  jint firstColumn = keepSamplesInside(xs, image->width, left, columns);
  jint firstRow = keepSamplesInside(ys, image->height, top, rows);
  SubPixelAxis across, down;
  if (columns == 0 || rows == 0) return;
  if (!across.plan(left, columns, this->width) || !down.plan(top, rows, this->height)) return;

  jint count = across.runCount();
  jint column = firstColumn + across.index;  // current sample of the first pixel
  auto sourceRow = [&](jint j) { return jint(ys.position(firstRow + j) >> 16); };
  for (jint q = 0; q < down.whole + down.partialFirst + down.partialLast; q++) {
    jint j = down.index + q;  // current row sample of this destination row
    jint rowSample, rowDelta = 0, rowFy = 0, rowWeight = 0;
    if (fy != 0 && j == 0) {
      rowSample = 0;
      rowWeight = 256 - fy;
    } else if (fy != 0 && j == rows) {
      rowSample = rows - 1;
      rowWeight = fy;
    } else if (fy != 0) {
      // The row above (weight fy) mixed with the current one.
      rowSample = j - 1;
      rowDelta = (sourceRow(j) - sourceRow(j - 1)) * image->scan;
      rowFy = fy;
    } else {
      rowSample = j;
    }
    jint srcRow = image->offset + sourceRow(rowSample) * image->scan;
    jint dstAt = offset + (down.first + q) * scan + across.first;
    if (sameSize) {
      jint step = mirrorX ? -1 : 1;
      // For a run that is only the last partial pixel this is one past the
      // last column; the operation reads only the column before it.
      jint srcAt = srcRow + jint(xs.position(column) >> 16);
      pop->drawSubPixelRow(image->pixels, pixels, srcAt, step, rowDelta, dstAt, fx, rowFy, count,
                           rowWeight, alpha);
    } else {
      jint x16 = jint(xs.position(column));
      pop->drawSubPixelScaledRow(image->pixels, pixels, srcRow, x16, xs.signedStep(), rowDelta,
                                 dstAt, fx, rowFy, count, rowWeight, alpha);
    }
  }
}

// ---- transformed and rotated -----------------------------------------------

void rt_image_Graphics::drawTransformed(rt_image_Image* image, jdouble tx, jdouble ty, jdouble a,
                                        jdouble b, jdouble c, jdouble d, jint sx1, jint sy1,
                                        jint sx2, jint sy2, rt_image_POP* pop, jint alpha) {
  if (pop == nullptr) pop = getPOP(image->transparency, alpha);
  if (pop == nullptr || image->pixels == nullptr) return;
  if (sx1 > sx2) std::swap(sx1, sx2);
  if (sy1 > sy2) std::swap(sy1, sy2);
  if (sx1 < 0) {
    tx -= sx1 * a;
    ty -= sx1 * b;
    sx1 = 0;
  }
  if (sy1 < 0) {
    tx -= sy1 * c;
    ty -= sy1 * d;
    sy1 = 0;
  }
  sx2 = std::min(sx2, image->width);
  sy2 = std::min(sy2, image->height);
  jint W = sx2 - sx1, H = sy2 - sy1;
  if (W <= 0 || H <= 0) return;

  // The destination parallelogram, in view coordinates.
  rt_image_Scans* table = getScans();
  table->reset(height);
  jdouble startX = tx - originX, startY = ty - originY;
  table->moveTo(startX, startY);
  table->lineBy(a * W, b * W);
  table->lineBy(c * H, d * H);
  table->lineBy(-a * W, -b * W);
  table->addEdge(table->currentX, table->currentY, table->startX, table->startY);
  if (!table->coversView(width)) return;

  jdouble q = a * d - b * c;
  if (std::fabs(q) <= 0.00001) return;
  // The inverse map: per pixel right (d, -b) / q, per row down (-c, a) / q.
  jdouble ux = d / q, vx = -b / q, uy = -c / q, vy = a / q;
  jint du16 = jint(ux * 65536.0), dv16 = jint(vx * 65536.0);
  int64_t left16 = int64_t(sx1) * 65536, right16 = int64_t(sx2) * 65536;
  int64_t top16 = int64_t(sy1) * 65536, bottom16 = int64_t(sy2) * 65536;
  auto inside = [&](int64_t u, int64_t v) {
    return u >= left16 && u < right16 && v >= top16 && v < bottom16;
  };
  for (jint r = table->minRow; r <= table->maxRow; r++) {
    jint rowMin = table->rowBounds->data[2 * r], rowMax = table->rowBounds->data[2 * r + 1];
    if (rowMin > rowMax) continue;
    // The row's first pixel centre inside the outline, before clipping to
    // the view. Its source position, computed in floating point, is the
    // reference that the row steps from, so the pixels a row shows do not
    // depend on where the view cuts it.
    int64_t outlineFirst = (int64_t(rowMin) + 0x7FFF) >> 16;
    jint first = jint(std::max<int64_t>(outlineFirst, 0));
    jint last = jint(std::min<int64_t>((int64_t(rowMax) + 0x8000) >> 16, width)) - 1;
    if (first > last) continue;
    jdouble px = jdouble(outlineFirst) + 0.5 - startX, py = r + 0.5 - startY;
    int64_t skipped = first - outlineFirst;
    int64_t u = int64_t(std::floor((sx1 + px * ux + py * uy) * 65536.0)) + skipped * du16;
    int64_t v = int64_t(std::floor((sy1 + px * vx + py * vy) * 65536.0)) + skipped * dv16;
    if (!inside(u, v)) {
      first++;
      u += du16;
      v += dv16;
      if (first > last || !inside(u, v)) continue;
    }
    jint n = last - first;
    if (!inside(u + int64_t(n) * du16, v + int64_t(n) * dv16)) last--;
    if (first > last) continue;
    pop->drawTransformedRow(image->pixels, pixels, image->offset, jint(u), du16, jint(v), dv16,
                            image->scan, offset + r * scan + first, last - first + 1, alpha);
  }
}

// Half sizes in floating point, so that an angle of 0 lands exactly on (x, y)
// also for odd sizes.
void rt_image_Graphics::drawRotated(rt_image_Image* image, jdouble x, jdouble y, jfloat angle,
                                    rt_image_POP* pop, jint alpha) {
  jdouble w = image->width, h = image->height;
  jdouble cs = std::cos(jdouble(angle)), sn = std::sin(jdouble(angle));
  drawTransformed(image, x + w / 2 - cs * w / 2 + sn * h / 2, y + h / 2 - sn * w / 2 - cs * h / 2,
                  cs, sn, -sn, cs, 0, 0, image->width, image->height, pop, alpha);
}
