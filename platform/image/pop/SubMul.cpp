#include "platform/image/pop/SubMul.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_SubMul, rt_image_POP, nullptr)

namespace {

struct SubtractScaled {
  uint32_t k;
  void operator()(uint32_t& d, uint32_t s) const { d = subSaturate(d, scaleColour(s, k)); }
};

}  // namespace

void rt_image_pop_SubMul::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, jint k) {
  runRow(src, dst, srcOffset, dstOffset, count, SubtractScaled{uint32_t(k)});
}

void rt_image_pop_SubMul::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                        jint dx16, jint dstOffset, jint count, jint k) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, SubtractScaled{uint32_t(k)});
}

void rt_image_pop_SubMul::drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset,
                                               jint x16, jint dx16, jint dstOffset, jint count,
                                               jintArray* palette) {
  const uint32_t* colours = pixelsOf(palette);
  runScaledIndexedRow(
      src, dst, srcRowOffset, x16, dx16, dstOffset, count,
      [colours](uint32_t& d, uint32_t index) { d = subSaturate(d, colours[index]); });
}
