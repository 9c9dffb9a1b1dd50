#include "platform/image/pop/Alpha.h"

#include "platform/image/pop/PixelMath.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace rt_image_pixel;

J_DEFINE_CLASS(rt_image_pop_Alpha, rt_image_POP, nullptr)

namespace {

// ---- whole pixels ----------------------------------------------------------

inline void alphaOver(uint32_t& d, uint32_t s) {
  uint32_t a = alphaOf(s);
  if (a == 0) return;
  d = a == 255 ? s : blend(d, s, a);
}

// ---- sub-pixel rows --------------------------------------------------------
// A destination pixel lies over up to four source pixels. Each source column
// is first mixed between its two rows (fy is the first row's weight; fy = 0
// means one row only), then two neighbouring columns are mixed by fx:
//   rows:    q + floor((p - q) * fy / 256)   p first row, q second row
//   columns: current + floor((previous - current) * fx / 256)
// all four channels. The mixed pixel is drawn by its alpha, reduced by the
// pixel's coverage (partial first and last pixels) and by the row weight.

struct SubPixelSource {
  const uint32_t* pixels;
  ptrdiff_t rowDelta;
  uint32_t fy;
  uint32_t at(ptrdiff_t index) const {
    uint32_t first = pixels[index];
    return fy == 0 ? first : blend4(pixels[index + rowDelta], first, fy);
  }
};

// The row's weight from its coverage and the extra alpha factor k; 0 means a
// fully weighted row, -1 a row that draws nothing.
inline int32_t rowWeightFor(int32_t rowWeight, int32_t k) {
  if ((k & 0xFF) == 0) return rowWeight;
  int32_t weight = rowWeight != 0 ? (rowWeight * k) >> 8 : k;
  return weight == 0 ? -1 : weight;
}

struct SubPixelPut {
  uint32_t weight;  // 0: none
  void operator()(uint32_t& d, uint32_t mixed, uint32_t coverage) const {
    uint32_t a = alphaOf(mixed);
    if (coverage != 256) a = a * coverage >> 8;
    if (weight != 0) a = a * weight >> 8;
    if (a == 0) return;
    d = a == 255 ? mixed : blend(d, mixed, a);
  }
};

// The run: count in 256ths of a pixel, its top bit announcing a partial first
// pixel covered 256 - fx; then whole pixels; then, when 256ths remain, a last
// partial pixel covered fx showing the last column read. `next` yields the
// source samples in drawing order and `before` the sample left of the first
// one (used only when a run starts on a whole pixel with fx not 0).
template <class Next, class Before>
inline void subPixelRun(uint32_t* d, uint32_t fx, jint count, SubPixelPut put, Next next,
                        Before before) {
  uint32_t previous;
  if (count < 0) {
    previous = next();
    put(*d++, previous, 256 - fx);
  } else {
    previous = fx != 0 ? before() : 0;
  }
  jint rest = count & 0x7FFFFFFF;
  for (jint i = rest >> 8; i > 0; i--) {
    uint32_t current = next();
    put(*d++, fx != 0 ? blend4(current, previous, fx) : current, 256);
    previous = current;
  }
  if ((rest & 0xFF) != 0) put(*d, previous, fx);
}

}  // namespace

void rt_image_pop_Alpha::drawSubPixelRow(jintArray* src, jintArray* dst, jint srcOffset,
                                         jint srcStep, jint rowDelta, jint dstOffset, jint fx,
                                         jint fy, jint count, jint rowWeight, jint k) {
  int32_t weight = rowWeightFor(rowWeight, k);
  if (weight < 0) return;
  SubPixelSource source{pixelsOf(src), rowDelta, uint32_t(fy)};
  ptrdiff_t at = srcOffset;
  subPixelRun(
      pixelsOf(dst) + dstOffset, uint32_t(fx), count, SubPixelPut{uint32_t(weight)},
      [&] {
        uint32_t p = source.at(at);
        at += srcStep;
        return p;
      },
      [&] { return source.at(at - srcStep); });
}

void rt_image_pop_Alpha::drawSubPixelScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset,
                                               jint x16, jint dx16, jint rowDelta, jint dstOffset,
                                               jint fx, jint fy, jint count, jint rowWeight,
                                               jint k) {
  int32_t weight = rowWeightFor(rowWeight, k);
  if (weight < 0) return;
  SubPixelSource source{pixelsOf(src), rowDelta, uint32_t(fy)};
  uint32_t x = uint32_t(x16);
  subPixelRun(
      pixelsOf(dst) + dstOffset, uint32_t(fx), count, SubPixelPut{uint32_t(weight)},
      [&] {
        uint32_t p = source.at(ptrdiff_t(srcRowOffset) + (int32_t(x) >> 16));
        x += uint32_t(dx16);
        return p;
      },
      [&] { return source.at(ptrdiff_t(srcRowOffset) + (int32_t(x - uint32_t(dx16)) >> 16)); });
}

namespace {

#if defined(__SSE2__)
// Four pixels at a time, in 16-bit lanes: per channel
//   c := dc + ((sc - dc) * a mod 2^16) >> 8   (logical shift), then mod 256,
// which equals dc + floor((sc - dc) * a / 256) because the true result lies
// in 0..255. The alpha byte of the blend is cleared; lanes with a = 0 keep d
// and lanes with a = 255 take s whole. Groups that are all invisible or all
// opaque skip the arithmetic. `load(i)` gives source pixels i .. i + 3 in
// drawing order.
template <class Load>
void alphaOverRowSse2(Load load, uint32_t* d, jint& i, jint count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
  const __m128i opaque = _mm_set1_epi32(jint(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    __m128i src = load(i);
    __m128i alpha = _mm_and_si128(src, opaque);
    __m128i isOpaque = _mm_cmpeq_epi32(alpha, opaque);
    __m128i isClear = _mm_cmpeq_epi32(alpha, zero);
    int opaqueBits = _mm_movemask_epi8(isOpaque), clearBits = _mm_movemask_epi8(isClear);
    if (clearBits == 0xFFFF) continue;
    if (opaqueBits == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
      continue;
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    auto blendHalf = [&](__m128i s16, __m128i d16) {
      __m128i w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s16, d16), w);
      return _mm_and_si128(_mm_add_epi16(d16, _mm_srli_epi16(product, 8)), lowBytes);
    };
    __m128i low = blendHalf(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
    __m128i high = blendHalf(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
    __m128i blended = _mm_and_si128(_mm_packus_epi16(low, high), colourMask);
    __m128i keep = _mm_or_si128(_mm_and_si128(isOpaque, src), _mm_and_si128(isClear, dst));
    __m128i mixed = _mm_andnot_si128(_mm_or_si128(isOpaque, isClear), blended);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(mixed, keep));
  }
}
#endif

}  // namespace

// ---- plain forms -----------------------------------------------------------

void rt_image_pop_Alpha::drawMirroredRow(jintArray* src, jintArray* dst, jint srcOffset,
                                         jint dstOffset, jint count, jint) {
  const uint32_t* last = pixelsOf(src) + srcOffset + count - 1;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  jint i = 0;
#if defined(__SSE2__)
  // Four pixels read backwards: load the four ending at last - at, reversed.
  alphaOverRowSse2(
      [last](jint at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - at - 3));
        return _mm_shuffle_epi32(v, 0x1B);
      },
      d, i, count);
#endif
  for (; i < count; i++) alphaOver(d[i], *(last - i));
}


void rt_image_pop_Alpha::drawRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                 jint count, jint) {
  const uint32_t* s = pixelsOf(src) + srcOffset;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  jint i = 0;
#if defined(__SSE2__)
  alphaOverRowSse2(
      [s](jint at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at)); }, d, i,
      count);
#endif
  for (; i < count; i++) alphaOver(d[i], s[i]);
}

// Blends at every alpha, 0 and 255 included, so the alpha byte becomes 0.
void rt_image_pop_Alpha::fillSpan(jint colour, jintArray* dst, jint dstOffset, jint count) {
  uint32_t c = uint32_t(colour);
  uint32_t a = alphaOf(c);
  runFill(dst, dstOffset, count, [c, a](uint32_t& d) { d = blend(d, c, a); });
}

void rt_image_pop_Alpha::drawScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                       jint dx16, jint dstOffset, jint count, jint) {
  runScaledRow(src, dst, srcRowOffset, x16, dx16, dstOffset, count, alphaOver);
}

void rt_image_pop_Alpha::drawTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16,
                                            jint dx16, jint y16, jint dy16, jint srcScan,
                                            jint dstOffset, jint count, jint) {
  runTransformedRow(src, dst, srcBase, x16, dx16, y16, dy16, srcScan, dstOffset, count, alphaOver);
}

// A grey palette's levels go into the destination's alpha byte.
void rt_image_pop_Alpha::drawScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset,
                                              jint x16, jint dx16, jint dstOffset, jint count,
                                              jintArray* palette) {
  const uint32_t* colours = pixelsOf(palette);
  runScaledIndexedRow(
      src, dst, srcRowOffset, x16, dx16, dstOffset, count,
      [colours](uint32_t& d, uint32_t index) { d = (colours[index] << 24) | (d & 0x00FFFFFFu); });
}
