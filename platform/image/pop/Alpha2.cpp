#include "platform/image/pop/Alpha2.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Alpha2, rt_image_POP, nullptr)

namespace {

// a = source alpha, b = destination alpha.
inline void overAlpha(uint32_t& d, uint32_t s) {
  uint32_t a = alphaOf(s);
  if (a == 0) return;
  uint32_t b = alphaOf(d);
  if (a == 255 || b == 0) {
    d = s;
  } else if (b == 255) {
    d = blend(d, s, a) | 0xFF000000u;
  } else {
    d = blendOverAlpha(d, s, a, b);
  }
}

}  // namespace

void rt_image_pop_Alpha2::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                        jint dx16, jint dstOffset, jint count, jint) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, overAlpha);
}

void rt_image_pop_Alpha2::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16,
                                             jint dx16, jint y16, jint dy16, jint srcScan,
                                             jint dstOffset, jint count, jint) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count, overAlpha);
}
