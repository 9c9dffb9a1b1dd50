#include "game/kavrel/MulAlpha.h"

J_DEFINE_CLASS(kavrel_MulAlpha, rt_image_POP, nullptr)

// alpha = bits 24-31 of mask * (source >>> 7), in 32 bits: the source's
// colour bits below the alpha add at most a carry.
void kavrel_MulAlpha::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                              jint maskOffset) {
  const jint* s = src->data + srcOffset;
  jint* d = dst->data + dstOffset;
  const jbyte* m = mask->data + maskOffset;
  for (jint i = 0; i < count; i++) {
    uint32_t source = uint32_t(s[i]);
    uint32_t scaled = uint32_t(uint8_t(m[i])) * (source >> 7);
    d[i] = jint((source & 0xFFFFFFu) | (scaled & 0xFF000000u));
  }
}
