#include "platform/image/pop/Opaque2.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Opaque2, rt_image_POP, nullptr)

void rt_image_pop_Opaque2::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                   jint count, jint) {
  runRow(src, dst, srcOffset, dstOffset, count,
         [](uint32_t& d, uint32_t s) { d = s | 0xFF000000u; });
}
