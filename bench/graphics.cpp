// Full-frame drawing speed of the software renderer against pixman doing the
// same work on the same pixels: an 800 x 600 ARGB frame, filled by an opaque
// image copy, an alpha-blended image draw, a scaled draw and a solid fill.
// Prints megapixels per second and our time over pixman's (below 1 is faster).
#include "platform/image/Graphics.h"

#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "runtime/Startup.h"

namespace {

constexpr int frameWidth = 800, frameHeight = 600;

// Best of several rounds, in seconds per call.
double secondsPerCall(const std::function<void()>& work) {
  work();  // warm the caches
  double best = 1e9;
  for (int round = 0; round < 7; round++) {
    int calls = 20;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; i++) work();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / calls);
  }
  return best;
}

void report(const char* what, int pixels, const std::function<void()>& ours,
            const std::function<void()>& theirs) {
  double us = secondsPerCall(ours), them = secondsPerCall(theirs);
  std::printf("%-24s %8.1f Mpixel/s (%6.3f ms)   pixman %8.1f Mpixel/s (%6.3f ms)   ratio %.2f\n",
              what, pixels / us / 1e6, us * 1e3, pixels / them / 1e6, them * 1e3, us / them);
}

// Pixman works on premultiplied pixels; give it the same picture in its form.
uint32_t premultiplied(uint32_t p) {
  uint32_t a = p >> 24;
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
         scale(p & 0xFF);
}

pixman_image_t* pixmanImage(jintArray* pixels, int width, int height) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                  reinterpret_cast<uint32_t*>(pixels->data), width * 4);
}

}  // namespace

// Kept reachable for the collector while the benchmark runs.
rt_image_Image* benchImages[4];

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  auto* frame = jnew<rt_image_Image>(frameWidth, frameHeight, 0);
  auto* opaque = jnew<rt_image_Image>(frameWidth, frameHeight, 0);
  auto* blended = jnew<rt_image_Image>(frameWidth, frameHeight, 256);
  auto* small = jnew<rt_image_Image>(frameWidth / 2, frameHeight / 2, 0);
  benchImages[0] = frame;
  benchImages[1] = opaque;
  benchImages[2] = blended;
  benchImages[3] = small;
  for (int y = 0; y < frameHeight; y++)
    for (int x = 0; x < frameWidth; x++) {
      uint32_t colour = uint32_t(x * 7 + y * 13) * 0x010203u & 0xFFFFFFu;
      opaque->pixels->data[y * frameWidth + x] = jint(0xFF000000u | colour);
      // Every alpha 0..255 along each row: the blending path, not the skips.
      blended->pixels->data[y * frameWidth + x] = jint((uint32_t((x + y) & 0xFF) << 24) | colour);
    }
  for (jint& p : *small->pixels) p = jint(0xFF336699u);
  jintArray* theirBlended = jNewArray<jint>(frameWidth * frameHeight);
  for (int i = 0; i < frameWidth * frameHeight; i++)
    theirBlended->data[i] = jint(premultiplied(uint32_t(blended->pixels->data[i])));
  jintArray* theirFrame = jNewArray<jint>(frameWidth * frameHeight);

  auto* g = jnew<rt_image_Graphics>(frame);
  pixman_image_t* pxFrame = pixmanImage(theirFrame, frameWidth, frameHeight);
  pixman_image_t* pxOpaque = pixmanImage(opaque->pixels, frameWidth, frameHeight);
  pixman_image_t* pxBlended = pixmanImage(theirBlended, frameWidth, frameHeight);
  pixman_image_t* pxSmall = pixmanImage(small->pixels, frameWidth / 2, frameHeight / 2);
  pixman_transform_t half;
  pixman_transform_init_scale(&half, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
  pixman_image_set_transform(pxSmall, &half);
  pixman_image_set_filter(pxSmall, PIXMAN_FILTER_NEAREST, nullptr, 0);

  const int pixels = frameWidth * frameHeight;
  std::printf("800 x 600 ARGB frame, best of 7 rounds of 20 calls\n");
  report(
      "opaque image copy", pixels, [&] { g->drawImage(opaque, 0, 0); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, pxOpaque, nullptr, pxFrame, 0, 0, 0, 0, 0, 0,
                                 frameWidth, frameHeight);
      });
  report(
      "alpha-blended draw", pixels, [&] { g->drawImage(blended, 0, 0); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, pxBlended, nullptr, pxFrame, 0, 0, 0, 0, 0, 0,
                                 frameWidth, frameHeight);
      });
  report(
      "scaled draw (x2)", pixels,
      [&] { g->drawImage(small, 0, 0, frameWidth, frameHeight, nullptr, 0); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_SRC, pxSmall, nullptr, pxFrame, 0, 0, 0, 0, 0, 0,
                                 frameWidth, frameHeight);
      });
  report(
      "solid fill", pixels, [&] { g->fillRect(0, 0, frameWidth, frameHeight, nullptr, 0x123456); },
      [&] {
        pixman_fill(reinterpret_cast<uint32_t*>(theirFrame->data), frameWidth, 32, 0, 0, frameWidth,
                    frameHeight, 0x123456);
      });
  // Beyond the frame loop's four: a whole picture faded in at half strength.
  pixman_color_t halfAlpha = {0, 0, 0, 0x8080};
  pixman_image_t* pxHalf = pixman_image_create_solid_fill(&halfAlpha);
  report(
      "faded draw (k = 0x80)", pixels,
      [&] { g->drawImage(blended, 0, 0, g->getPOP(256, 0x80), 0x80); },
      [&] {
        pixman_image_composite32(PIXMAN_OP_OVER, pxBlended, pxHalf, pxFrame, 0, 0, 0, 0, 0, 0,
                                 frameWidth, frameHeight);
      });
  pixman_image_unref(pxHalf);
  pixman_image_unref(pxFrame);
  pixman_image_unref(pxOpaque);
  pixman_image_unref(pxBlended);
  pixman_image_unref(pxSmall);
  return 0;
}
