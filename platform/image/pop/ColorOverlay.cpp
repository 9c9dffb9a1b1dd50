#include "platform/image/pop/ColorOverlay.h"

#include "platform/image/pop/PixelMath.h"

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_ColorOverlay, rt_image_POP, nullptr)

namespace {

// The tint floor((kc * e + sc * (256 - e)) / 256) equals sc + floor((kc - sc)
// * e / 256), which is blend(s, k, e).
struct TintOver {
  uint32_t colour;
  uint32_t strength;
  void operator()(uint32_t& d, uint32_t s) const {
    uint32_t a = alphaOf(s);
    if (a == 0) return;
    uint32_t tinted = blend(s, colour, strength);
    d = a == 255 ? tinted : blend(d, tinted, a);
  }
};

}  // namespace

// The strength is k's alpha byte read unsigned (0..255).
void rt_image_pop_ColorOverlay::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset,
                                              jint x16, jint dx16, jint dstOffset, jint count,
                                              jint k) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count,
               TintOver{uint32_t(k), uint32_t(k) >> 24});
}
