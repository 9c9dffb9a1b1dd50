#include "platform/image/pop/MonoEx.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_MonoEx, rt_image_POP, nullptr)

namespace {

// Coverage v in 65536ths (colour alpha times source coverage); below one
// 256th nothing is drawn, and full coverage is still a blend.
inline void coverScaled(uint32_t& d, uint32_t c, uint32_t v) {
  if (v < 256) return;
  d = blend(d, c, v >> 8);
}

}  // namespace

void rt_image_pop_MonoEx::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, jint k) {
  uint32_t c = uint32_t(k);
  runRow(src, dst, srcOffset, dstOffset, count,
         [c](uint32_t& d, uint32_t s) { coverScaled(d, c, alphaOf(c) * alphaOf(s)); });
}

void rt_image_pop_MonoEx::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                         jint dstOffset, jint count, jintArray* palette) {
  uint32_t c = uint32_t(palette->data[0]);
  runIndexedRow(src, dst, srcOffset, dstOffset, count,
                [c](uint32_t& d, uint32_t index) { coverScaled(d, c, alphaOf(c) * index); });
}
