// YCbCr to ARGB conversion of the JPEG decoder, one MCU at a time.
//
// Each chroma sample is turned once into the three terms that are added to
// luma (red, green and blue offsets from the colour tables); the per-pixel
// work is then an add and a clamp per channel. SSE2 kernels convert whole
// rows of an MCU; a plain loop converts the rows cut at the image's edges.
#pragma once
#include <emmintrin.h>

#include <cstdint>

namespace jpeg_colour {

// The offsets of one 8 x 8 chroma block: red = crToRed[cr] >> 2,
// green = (-cbToGreen[cb] - crToGreen[cr]) >> 2, blue = cbToBlue[cb] >> 2
// ((4Y + T) >> 2 is Y + (T >> 2): the quarter units only round the factor).
struct ChromaTerms {
  alignas(16) int16_t red[64];
  alignas(16) int16_t green[64];
  alignas(16) int16_t blue[64];
};

// The entries of jpeg_tables::colour, computed eight chroma samples at a time.
// With x = sample - 128 and a factor K = m 65536 + k (k within 16 bits),
//   (x K + 8192) >> 16 = m x + ((x k + 8192) >> 16)
// and likewise for >> 14 with 4 m x, so that each product is one
// _mm_madd_epi16 lane x k + 1 * 8192:
//   red = (x_cr 91881 + 8192) >> 16          (K = 65536 + 26345)
//   blue = (x_cb 116129 + 8192) >> 16        (K = 2 65536 - 14943)
//   green = (-((x_cb 22553 + 8192) >> 14) - ((x_cr 46801 + 8192) >> 14)) >> 2
//                                            (46801 = 65536 - 18735)
template <int shift>
inline __m128i roundedProduct(__m128i x, int16_t k) {
  __m128i factors = _mm_set1_epi32(int32_t(8192u << 16 | uint16_t(k)));
  __m128i one = _mm_set1_epi16(1);
  __m128i low = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(x, one), factors), shift);
  __m128i high = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(x, one), factors), shift);
  return _mm_packs_epi32(low, high);
}

inline void computeChromaTerms8(const uint8_t* cb, const uint8_t* cr, int16_t* red, int16_t* green, int16_t* blue) {
  __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi16(128);
  __m128i b = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb)), zero), bias);
  __m128i r = _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr)), zero), bias);
  __m128i redTerm = _mm_add_epi16(r, roundedProduct<16>(r, 26345));
  __m128i blueTerm = _mm_add_epi16(_mm_add_epi16(b, b), roundedProduct<16>(b, -14943));
  __m128i cbToGreen = roundedProduct<14>(b, 22553);
  __m128i crToGreen = _mm_add_epi16(_mm_slli_epi16(r, 2), roundedProduct<14>(r, -18735));
  __m128i greenTerm = _mm_srai_epi16(_mm_sub_epi16(_mm_sub_epi16(zero, cbToGreen), crToGreen), 2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(red), redTerm);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(green), greenTerm);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(blue), blueTerm);
}

inline void computeChromaTerms(const uint8_t* cb, const uint8_t* cr, ChromaTerms& terms) {
  for (int i = 0; i < 64; i += 8)
    computeChromaTerms8(cb + i, cr + i, terms.red + i, terms.green + i, terms.blue + i);
}

// Grey: out[i] = 0xFF << 24 | y[i] << 16 | y[i] << 8 | y[i].
inline void convertGreyRowPlain(const uint8_t* y, int32_t* out, int n) {
  for (int i = 0; i < n; i++) out[i] = int32_t(0xFF000000u + uint32_t(y[i]) * 0x010101u);
}

// The same for the 8 pixels of an MCU row: bytes (y, y) and (y, 0xFF)
// interleaved into B, G, R, A.
inline void convertGreyRow8(const uint8_t* y, int32_t* out) {
  __m128i luma = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(y));
  __m128i bg = _mm_unpacklo_epi8(luma, luma), ra = _mm_unpacklo_epi8(luma, _mm_set1_epi8(-1));
  auto* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_unpacklo_epi16(bg, ra));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bg, ra));
}

inline uint32_t clampSample(int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// Plain loop for rows cut at the image's edge: pixel i takes the terms of
// chroma sample i >> chromaShift.
inline void convertRowPlain(const uint8_t* y, const int16_t* red, const int16_t* green, const int16_t* blue,
                            int chromaShift, int32_t* out, int n) {
  for (int i = 0; i < n; i++) {
    int k = i >> chromaShift;
    uint32_t r = clampSample(y[i] + red[k]), g = clampSample(y[i] + green[k]), b = clampSample(y[i] + blue[k]);
    out[i] = int32_t(0xFF000000u | r << 16 | g << 8 | b);
  }
}

// Channel bytes of 16 pixels -> 16 ARGB words (little-endian B, G, R, A):
//   out[i] = 0xFF << 24 | r[i] << 16 | g[i] << 8 | b[i]
inline void storeArgb16(__m128i r, __m128i g, __m128i b, int32_t* out) {
  __m128i alpha = _mm_set1_epi8(-1);
  __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
  __m128i raLow = _mm_unpacklo_epi8(r, alpha), raHigh = _mm_unpackhi_epi8(r, alpha);
  auto* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(bgLow, raLow));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, raLow));
  _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
  _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
}

// clamp(y + term) for 16 pixels as bytes, luma and terms in 16-bit halves:
// luma + term lies within -227 ... 481, which the unsigned saturating pack
// clamps to 0 ... 255.
inline __m128i addClamped(__m128i yLow, __m128i yHigh, __m128i termLow, __m128i termHigh) {
  return _mm_packus_epi16(_mm_add_epi16(yLow, termLow), _mm_add_epi16(yHigh, termHigh));
}

// 16 pixels over 8 chroma samples (horizontal half resolution): each term
// serves two neighbouring pixels.
//   out[i] = argb(clamp(y[i] + red[i/2]), clamp(y[i] + green[i/2]), clamp(y[i] + blue[i/2]))
inline void convertRow16HalfChroma(const uint8_t* y, const int16_t* red, const int16_t* green, const int16_t* blue,
                                   int32_t* out) {
  __m128i zero = _mm_setzero_si128();
  __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
  __m128i yLow = _mm_unpacklo_epi8(luma, zero), yHigh = _mm_unpackhi_epi8(luma, zero);
  __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red));
  __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(green));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue));
  storeArgb16(addClamped(yLow, yHigh, _mm_unpacklo_epi16(r, r), _mm_unpackhi_epi16(r, r)),
              addClamped(yLow, yHigh, _mm_unpacklo_epi16(g, g), _mm_unpackhi_epi16(g, g)),
              addClamped(yLow, yHigh, _mm_unpacklo_epi16(b, b), _mm_unpackhi_epi16(b, b)), out);
}

// 8 pixels at full chroma resolution (one MCU row of a 1x1 or 1x2 luma
// sampling):
//   out[i] = argb(clamp(y[i] + red[i]), clamp(y[i] + green[i]), clamp(y[i] + blue[i]))
inline void convertRow8(const uint8_t* y, const int16_t* red, const int16_t* green, const int16_t* blue,
                        int32_t* out) {
  __m128i zero = _mm_setzero_si128();
  __m128i yLow = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(y)), zero);
  auto load = [](const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  __m128i r = addClamped(yLow, zero, load(red), zero);
  __m128i g = addClamped(yLow, zero, load(green), zero);
  __m128i b = addClamped(yLow, zero, load(blue), zero);
  __m128i bg = _mm_unpacklo_epi8(b, g), ra = _mm_unpacklo_epi8(r, _mm_set1_epi8(-1));
  auto* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_unpacklo_epi16(bg, ra));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bg, ra));
}

}  // namespace jpeg_colour
