#include "platform/image/pop/AddMul.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_AddMul, rt_image_POP, nullptr)

namespace {

struct AddScaled {
  uint32_t k;
  void operator()(uint32_t& d, uint32_t s) const { d = addSaturate(d, scaleColour(s, k)); }
};

}  // namespace

void rt_image_pop_AddMul::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, jint k) {
  runRow(src, dst, srcOffset, dstOffset, count, AddScaled{uint32_t(k)});
}

void rt_image_pop_AddMul::fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) {
  uint32_t c = uint32_t(colour);
  runFill(dst, dstOffset, count, [c](uint32_t& d) { d = addSaturate(d, c); });
}

void rt_image_pop_AddMul::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                        jint dx16, jint dstOffset, jint count, jint k) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, AddScaled{uint32_t(k)});
}

void rt_image_pop_AddMul::drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset,
                                               jint x16, jint dx16, jint dstOffset, jint count,
                                               jintArray* palette) {
  const uint32_t* colours = pixelsOf(palette);
  runScaledIndexedRow(
      src, dst, srcRowOffset, x16, dx16, dstOffset, count,
      [colours](uint32_t& d, uint32_t index) { d = addSaturate(d, colours[index]); });
}
