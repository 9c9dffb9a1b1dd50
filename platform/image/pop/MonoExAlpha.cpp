#include "platform/image/pop/MonoExAlpha.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_MonoExAlpha, rt_image_POP, nullptr)

namespace {

// Coverage v in 65536ths over a destination with alpha b.
inline void coverScaledKeepingAlpha(uint32_t& d, uint32_t c, uint32_t v) {
  if (v < 256) return;
  uint32_t w = v >> 8;
  uint32_t b = alphaOf(d);
  if (b == 0) {
    d = (c & 0x00FFFFFFu) | (w << 24);
  } else if (b == 255) {
    d = blend(d, c, w) | 0xFF000000u;
  } else {
    d = blendOverAlpha(d, c, w, b);
  }
}

}  // namespace

void rt_image_pop_MonoExAlpha::drawRow(jintArray* src, jintArray* dst, jint srcOffset,
                                       jint dstOffset, jint count, jint k) {
  uint32_t c = uint32_t(k);
  runRow(src, dst, srcOffset, dstOffset, count,
         [c](uint32_t& d, uint32_t s) { coverScaledKeepingAlpha(d, c, alphaOf(c) * alphaOf(s)); });
}

void rt_image_pop_MonoExAlpha::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                              jint dstOffset, jint count, jintArray* palette) {
  uint32_t c = uint32_t(palette->data[0]);
  runIndexedRow(src, dst, srcOffset, dstOffset, count, [c](uint32_t& d, uint32_t index) {
    coverScaledKeepingAlpha(d, c, alphaOf(c) * index);
  });
}
