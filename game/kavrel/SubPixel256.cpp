/*
 * Fills one destination row per call by stepping a source position in 16.16 fixed point and
 * sampling around it. The horizontal step picks the method for the whole row: averaging four
 * pixels or blending four neighbours. Both read through at, which keeps positions inside the
 * square.
 */
#include "game/kavrel/SubPixel256.h"

#include <cstdint>

J_DEFINE_CLASS(kavrel_SubPixel256, rt_image_POP, nullptr)

namespace {

jint clampTo(jint v, jint high) { return v < 0 ? 0 : v > high ? high : v; }

// The pixel at column x, row y of the square (clamped to it).
jint at(jintArray* src, jint base, jint scan, jint x, jint y) {
  jint index = base + clampTo(y, kavrel_SubPixel256::side - 1) * scan + clampTo(x, kavrel_SubPixel256::side - 1);
  // Clamping bounds x and y but not the array's length, so an index outside src reads as 0.
  return index >= 0 && index < src->length ? src->data[index] : 0;
}

// a + (b - a) * w / 256 per channel, w in 0..256.
jint channel(jint pixel, jint shift) { return jint((uint32_t(pixel) >> shift) & 0xFF); }

jint mix(jint a, jint b, jint w) {
  uint32_t out = 0;
  for (jint shift = 0; shift < 32; shift += 8) {
    jint ca = channel(a, shift), cb = channel(b, shift);
    // For channels 100 and 200 with w 64 this gives 100 + 25 = 125.
    out |= uint32_t((ca + (((cb - ca) * w) >> 8)) & 0xFF) << shift;
  }
  return jint(out);
}

jint average4(jint a, jint b, jint c, jint d) {
  uint32_t out = 0;
  for (jint shift = 0; shift < 32; shift += 8)
    out |= uint32_t((channel(a, shift) + channel(b, shift) + channel(c, shift) + channel(d, shift)) >> 2) << shift;
  return jint(out);
}

}  // namespace

void kavrel_SubPixel256::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                                            jint y16, jint dy16, jint srcScan, jint dstOffset, jint count, jint) {
  jboolean averaging = dx16 > 0x18000;
  for (jint i = 0; i < count; i++, x16 += dx16, y16 += dy16) {
    jint pixel;
    if (averaging) {
      // At a step of 2.0 the quarter is 0.5, so x 10.5 samples columns 10 and 11.
      jint left = (x16 - dx16 / 4) >> 16, right = (x16 + dx16 / 4) >> 16, row = y16 >> 16;
      pixel = average4(at(src, srcBase, srcScan, left, row), at(src, srcBase, srcScan, right, row),
                       at(src, srcBase, srcScan, left, row - 1), at(src, srcBase, srcScan, right, row - 1));
    } else {
      // Pixel centres lie at half positions: x 3.75 becomes 3.25, which is column 3 with weight
      // 64, a quarter of the way to column 4.
      jint x = x16 - 0x8000, y = y16 - 0x8000;
      jint column = x >> 16, row = y >> 16, fx = (x >> 8) & 0xFF, fy = (y >> 8) & 0xFF;
      jint top = mix(at(src, srcBase, srcScan, column, row), at(src, srcBase, srcScan, column + 1, row), fx);
      jint below = mix(at(src, srcBase, srcScan, column, row + 1), at(src, srcBase, srcScan, column + 1, row + 1), fx);
      pixel = mix(top, below, fy);
    }
    dst->data[dstOffset + i] = pixel | jint(0xFF000000u);
  }
}
