#include "platform/image/pop/MixAlpha.h"

#include "platform/image/pop/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_MixAlpha, rt_image_pop_Alpha, nullptr)

namespace {

// Alpha 0 leaves d; otherwise a blend by (k * alpha) >> 8, never a whole store.
struct MixOver {
  uint32_t mix;
  void operator()(uint32_t& d, uint32_t s) const {
    uint32_t a = alphaOf(s);
    if (a == 0) return;
    d = blend(d, s, mix * a >> 8);
  }
};

}  // namespace

void rt_image_pop_MixAlpha::drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset,
                                            jint dstOffset, jint count, jint k) {
  runMirroredRow(src, dst, srcOffset, dstOffset, count, MixOver{uint32_t(k)});
}

#if defined(__SSE2__)
namespace {

// Four pixels at a time, in 16-bit lanes: the weight w = (k * a) >> 8, then
// per channel dc + ((sc - dc) * w mod 2^16) >> 8 (logical), mod 256, which is
// dc + floor((sc - dc) * w / 256); the alpha byte is cleared and lanes with
// a = 0 keep d.
void mixOverRowSse2(const uint32_t* s, uint32_t* d, jint& i, jint count, jint k) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i alphaMask = _mm_set1_epi32(jint(0xFF000000u));
  const __m128i mix = _mm_set1_epi16(int16_t(k));
  for (; i + 4 <= count; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i isClear = _mm_cmpeq_epi32(_mm_and_si128(src, alphaMask), zero);
    if (_mm_movemask_epi8(isClear) == 0xFFFF) continue;
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    auto blendHalf = [&](__m128i s16, __m128i d16) {
      __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      __m128i w = _mm_srli_epi16(_mm_mullo_epi16(a, mix), 8);
      __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s16, d16), w);
      return _mm_and_si128(_mm_add_epi16(d16, _mm_srli_epi16(product, 8)), lowBytes);
    };
    __m128i low = blendHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    __m128i high = blendHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), colourMask);
    __m128i result = _mm_or_si128(_mm_andnot_si128(isClear, blended), _mm_and_si128(isClear, dst));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), result);
  }
}

}  // namespace
#endif

void rt_image_pop_MixAlpha::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                    jint count, jint k) {
  const uint32_t* s = pixelsOf(src) + srcOffset;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  MixOver put{uint32_t(k)};
  jint i = 0;
#if defined(__SSE2__)
  // The 16-bit lanes hold k * alpha only for k in 0..256.
  if (k >= 0 && k <= 256) mixOverRowSse2(s, d, i, count, k);
#endif
  for (; i < count; i++) put(d[i], s[i]);
}

void rt_image_pop_MixAlpha::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset,
                                          jint x16, jint dx16, jint dstOffset, jint count, jint k) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, MixOver{uint32_t(k)});
}

void rt_image_pop_MixAlpha::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase,
                                               jint x16, jint dx16, jint y16, jint dy16,
                                               jint srcScan, jint dstOffset, jint count, jint k) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count,
                    MixOver{uint32_t(k)});
}
