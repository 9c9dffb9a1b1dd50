#include "platform/image/pop/Mask.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Mask, rt_image_POP, nullptr)

void rt_image_pop_Mask::fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) {
  uint32_t c = uint32_t(colour);
  runFill(dst, dstOffset, count, [c](uint32_t& d) { d &= c; });
}

void rt_image_pop_Mask::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                      jint dx16, jint dstOffset, jint count, jint k) {
  uint32_t keep = uint32_t(k);
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count,
               [keep](uint32_t& d, uint32_t s) { d = (s & keep) | (d & ~keep); });
}

// The index caps the destination's alpha byte.
void rt_image_pop_Mask::drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset,
                                             jint x16, jint dx16, jint dstOffset, jint count,
                                             jintArray*) {
  runScaledIndexedRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count,
                      [](uint32_t& d, uint32_t index) { d &= (index << 24) | 0x00FFFFFFu; });
}
