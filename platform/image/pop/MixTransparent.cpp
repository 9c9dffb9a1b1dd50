#include "platform/image/pop/MixTransparent.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_MixTransparent, rt_image_POP, nullptr)

namespace {

struct MixVisible {
  uint32_t mix;
  void operator()(uint32_t& d, uint32_t s) const {
    if (s >= 0x80000000u) d = blend(d, s, mix);
  }
};

}  // namespace

void rt_image_pop_MixTransparent::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset,
                                                jint x16, jint dx16, jint dstOffset, jint count,
                                                jint k) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, MixVisible{uint32_t(k)});
}

void rt_image_pop_MixTransparent::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase,
                                                     jint x16, jint dx16, jint y16, jint dy16,
                                                     jint srcScan, jint dstOffset, jint count,
                                                     jint k) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count,
                    MixVisible{uint32_t(k)});
}
