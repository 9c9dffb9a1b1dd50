#include "platform/image/pop/Transparent.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Transparent, rt_image_POP, nullptr)

namespace {

inline void storeVisible(uint32_t& d, uint32_t s) {
  if (s >= 0x80000000u) d = s;
}

struct StoreVisibleIndex {
  const uint32_t* palette;
  void operator()(uint32_t& d, uint32_t index) const {
    if (index != 0) d = palette[index];
  }
};

}  // namespace

void rt_image_pop_Transparent::drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset,
                                               jint dstOffset, jint count, jint) {
  runMirroredRow(src, dst, srcOffset, dstOffset, count, storeVisible);
}

void rt_image_pop_Transparent::drawMirroredIndexedRow(jbyteArray* src, jintArray* dst,
                                                      jint srcOffset, jint dstOffset, jint count,
                                                      jintArray* palette) {
  runMirroredIndexedRow(src, dst, srcOffset, dstOffset, count,
                        StoreVisibleIndex{pixelsOf(palette)});
}

// Skips each run of invisible pixels, then copies the visible run after it.
void rt_image_pop_Transparent::drawRow(jintArray* src, jintArray* dst, jint srcOffset,
                                       jint dstOffset, jint count, jint) {
  const uint32_t* s = pixelsOf(src) + srcOffset;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  jint i = 0;
  while (i < count) {
    while (i < count && s[i] < 0x80000000u) i++;
    while (i < count && s[i] >= 0x80000000u) {
      d[i] = s[i];
      i++;
    }
  }
}

void rt_image_pop_Transparent::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset,
                                             jint x16, jint dx16, jint dstOffset, jint count,
                                             jint) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, storeVisible);
}

void rt_image_pop_Transparent::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase,
                                                  jint x16, jint dx16, jint y16, jint dy16,
                                                  jint srcScan, jint dstOffset, jint count, jint) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count,
                    storeVisible);
}

void rt_image_pop_Transparent::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                              jint dstOffset, jint count, jintArray* palette) {
  runIndexedRow(src, dst, srcOffset, dstOffset, count, StoreVisibleIndex{pixelsOf(palette)});
}

void rt_image_pop_Transparent::drawScaledIndexedRow(jbyteArray* src, jintArray* dst,
                                                    jint srcRowOffset, jint x16, jint dx16,
                                                    jint dstOffset, jint count,
                                                    jintArray* palette) {
  runScaledIndexedRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count,
                      StoreVisibleIndex{pixelsOf(palette)});
}
