#include "platform/image/pop/Opaque.h"

#include <cstring>

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Opaque, rt_image_POP, nullptr)

namespace {

inline void store(uint32_t& d, uint32_t s) { d = s; }

struct StorePaletteEntry {
  const uint32_t* palette;
  void operator()(uint32_t& d, uint32_t index) const { d = palette[index]; }
};

}  // namespace

void rt_image_pop_Opaque::drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset,
                                          jint dstOffset, jint count, jint) {
  runMirroredRow(src, dst, srcOffset, dstOffset, count, store);
}

void rt_image_pop_Opaque::drawMirroredIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                                 jint dstOffset, jint count, jintArray* palette) {
  runMirroredIndexedRow(src, dst, srcOffset, dstOffset, count,
                        StorePaletteEntry{pixelsOf(palette)});
}

// A plain copy; memmove because a picture may be drawn onto an overlapping
// part of its own array.
void rt_image_pop_Opaque::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, jint) {
  std::memmove(pixelsOf(dst) + dstOffset, pixelsOf(src) + srcOffset, size_t(count) * 4);
}

// Four samples per step: the positions are independent, so the loads overlap.
void rt_image_pop_Opaque::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                        jint dx16, jint dstOffset, jint count, jint) {
  const uint32_t* s = pixelsOf(src);
  uint32_t* d = pixelsOf(dst) + dstOffset;
  uint32_t x = uint32_t(x16), step = uint32_t(dx16);
  ptrdiff_t row = srcRowOffset;
  jint i = 0;
  for (; i + 4 <= count; i += 4, x += 4 * step) {
    d[i] = s[row + (int32_t(x) >> 16)];
    d[i + 1] = s[row + (int32_t(x + step) >> 16)];
    d[i + 2] = s[row + (int32_t(x + 2 * step) >> 16)];
    d[i + 3] = s[row + (int32_t(x + 3 * step) >> 16)];
  }
  for (; i < count; i++, x += step) d[i] = s[row + (int32_t(x) >> 16)];
}

void rt_image_pop_Opaque::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16,
                                             jint dx16, jint y16, jint dy16, jint srcScan,
                                             jint dstOffset, jint count, jint) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count, store);
}

void rt_image_pop_Opaque::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                         jint dstOffset, jint count, jintArray* palette) {
  runIndexedRow(src, dst, srcOffset, dstOffset, count, StorePaletteEntry{pixelsOf(palette)});
}

void rt_image_pop_Opaque::drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset,
                                               jint x16, jint dx16, jint dstOffset, jint count,
                                               jintArray* palette) {
  runScaledIndexedRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count,
                      StorePaletteEntry{pixelsOf(palette)});
}
