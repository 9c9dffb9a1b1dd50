#include "platform/image/pop/Mono.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Mono, rt_image_POP, nullptr)

namespace {

// Coverage v of the colour c: 0 leaves d, 255 stores c whole.
inline void cover(uint32_t& d, uint32_t c, uint32_t v) {
  if (v == 0) return;
  d = v == 255 ? c : blend(d, c, v);
}

}  // namespace

void rt_image_pop_Mono::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                jint count, jint k) {
  uint32_t c = uint32_t(k);
  runRow(src, dst, srcOffset, dstOffset, count,
         [c](uint32_t& d, uint32_t s) { cover(d, c, s & 0xFF); });
}

void rt_image_pop_Mono::drawIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset,
                                       jint dstOffset, jint count, jintArray* palette) {
  uint32_t c = uint32_t(palette->data[0]);
  runIndexedRow(src, dst, srcOffset, dstOffset, count,
                [c](uint32_t& d, uint32_t index) { cover(d, c, index); });
}
