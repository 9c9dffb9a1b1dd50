#include "game/kavrel/Fade.h"

J_DEFINE_CLASS(kavrel_Fade, rt_image_POP, nullptr)

// Red with blue and green alone, each product masked back to its channels.
void kavrel_Fade::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                          jint factor) {
  const jint* s = src->data + srcOffset;
  jint* d = dst->data + dstOffset;
  uint32_t f = uint32_t(factor);
  for (jint i = 0; i < count; i++) {
    uint32_t p = uint32_t(s[i]);
    uint32_t redBlue = ((p & 0xFF00FFu) * f >> 8) & 0xFF00FFu;
    uint32_t green = ((p & 0xFF00u) * f >> 8) & 0xFF00u;
    d[i] = jint(redBlue | green);
  }
}
