#include "platform/image/Scans.h"

#include <algorithm>
#include <cmath>

J_DEFINE_CLASS(rt_image_Scans, java_lang_Object, nullptr)

jint rt_image_Scans::firstCentreAtOrAfter(jint x) {
  if (x < 0x8001 || x > 0x7FFF8000) return 0;
  return (x + 0x7FFF) >> 16;
}

void rt_image_Scans::reset(jint rows) {
  if (rowBounds == nullptr || rowBounds->length < 2 * rows) {
    rowBounds = jNewArray<jint>(2 * rows);
    for (jint r = 0; r < rows; r++) {
      rowBounds->data[2 * r] = emptyMin;
      rowBounds->data[2 * r + 1] = emptyMax;
    }
  } else {
    for (jint r = minRow; r <= maxRow; r++) {
      rowBounds->data[2 * r] = emptyMin;
      rowBounds->data[2 * r + 1] = emptyMax;
    }
  }
  minRow = minX = emptyMin;
  maxRow = maxX = emptyMax;
  this->rows = rows;
}

namespace {

jint toFixed16(jdouble v) { return jint(std::floor(v * 65536.0 + 0.5)); }

}  // namespace

void rt_image_Scans::moveTo(jdouble x, jdouble y) {
  startX = currentX = toFixed16(x);
  startY = currentY = toFixed16(y);
}

void rt_image_Scans::lineBy(jdouble dx, jdouble dy) {
  addEdge(currentX, currentY, currentX + toFixed16(dx), currentY + toFixed16(dy));
}

// The slope dx/dy is kept with 32 fraction bits (truncated), and the edge's x
// at a row centre is x0 + floor(slope * (centre - y0) / 2^32); 128-bit
// products keep steep edges of long outlines exact.
void rt_image_Scans::addEdge(jint x0, jint y0, jint x1, jint y1) {
  currentX = x1;
  currentY = y1;
  if (y0 == y1) return;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  __int128 slope = (__int128(int64_t(x1) - x0) << 32) / (int64_t(y1) - y0);
  jint firstRow = firstCentreAtOrAfter(y0);
  jint lastRow = jint(std::min<int64_t>((int64_t(y1) - 0x8000) >> 16, rows - 1));
  for (jint r = firstRow; r <= lastRow; r++) {
    int64_t centre = int64_t(r) * 65536 + 0x8000;
    __int128 x = __int128(x0) + ((slope * (centre - y0)) >> 32);
    jint xAt = jint(std::clamp<__int128>(x, emptyMax, emptyMin));
    jint& low = rowBounds->data[2 * r];
    jint& high = rowBounds->data[2 * r + 1];
    low = std::min(low, xAt);
    high = std::max(high, xAt);
    minX = std::min(minX, xAt);
    maxX = std::max(maxX, xAt);
    minRow = std::min(minRow, r);
    maxRow = std::max(maxRow, r);
  }
}

jboolean rt_image_Scans::coversView(jint width) {
  if (minRow > maxRow) return false;
  jint last = jint((int64_t(maxX) - 0x8000) >> 16);
  jint first = firstCentreAtOrAfter(minX);
  return std::min(last, width - 1) >= first;
}
