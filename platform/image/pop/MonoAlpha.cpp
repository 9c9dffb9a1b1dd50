#include "platform/image/pop/MonoAlpha.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_MonoAlpha, rt_image_POP, nullptr)

namespace {

// Coverage v of the colour c over a destination with alpha b.
inline void coverKeepingAlpha(uint32_t& d, uint32_t c, uint32_t v) {
  if (v == 0) return;
  if (v == 255) {
    d = (c & 0x00FFFFFFu) | 0xFF000000u;
    return;
  }
  uint32_t b = alphaOf(d);
  if (b == 0) {
    d = (c & 0x00FFFFFFu) | (v << 24);
  } else if (b == 255) {
    d = blend(d, c, v) | 0xFF000000u;
  } else {
    d = blendOverAlpha(d, c, v, b);
  }
}

}  // namespace

void rt_image_pop_MonoAlpha::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                     jint count, jint k) {
  uint32_t c = uint32_t(k);
  runRow(src, dst, srcOffset, dstOffset, count,
         [c](uint32_t& d, uint32_t s) { coverKeepingAlpha(d, c, s & 0xFF); });
}

void rt_image_pop_MonoAlpha::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                            jint dstOffset, jint count, jintArray* palette) {
  uint32_t c = uint32_t(palette->data[0]);
  runIndexedRow(src, dst, srcOffset, dstOffset, count,
                [c](uint32_t& d, uint32_t index) { coverKeepingAlpha(d, c, index); });
}
