// SSE2 inverse transform of the JPEG decoder: the same integer arithmetic
// as the plain transform in JpegDecoder.cpp, eight rows or columns at once.
//
// Every product of the plain transform is a 16-bit value times a constant
// below 65536, summed in 32 bits; here each is one lane of _mm_madd_epi16
// (u * p + v * q over interleaved 16-bit pairs), a constant above 32767
// split in two halves. Sums are reordered but stay the same 32-bit values.
// The 16-bit operands of the column pass fit only while its inputs lie
// within +-columnInputLimit. Row outputs of coefficients within +-1536 stay
// near +-4100, so every real block fits; the check keeps the kernel exact
// for any input, handing a block beyond it to the plain transform.
#pragma once
#include <emmintrin.h>

#include <cstdint>

namespace jpeg_transform {

// |x3 + x5| * sqrt2 must stay below 32768 for the odd part's 16-bit sum.
constexpr int columnInputLimit = 5792;

// Eight 32-bit lanes as two registers (lanes 0-3 and 4-7).
struct Wide {
  __m128i low, high;
};

inline Wide operator+(Wide a, Wide b) { return {_mm_add_epi32(a.low, b.low), _mm_add_epi32(a.high, b.high)}; }
inline Wide operator-(Wide a, Wide b) { return {_mm_sub_epi32(a.low, b.low), _mm_sub_epi32(a.high, b.high)}; }

template <int bits>
inline Wide shiftRight(Wide a) {
  return {_mm_srai_epi32(a.low, bits), _mm_srai_epi32(a.high, bits)};
}

inline Wide addConstant(Wide a, int32_t c) {
  __m128i k = _mm_set1_epi32(c);
  return {_mm_add_epi32(a.low, k), _mm_add_epi32(a.high, k)};
}

// Interleaved 16-bit lanes of u and v, the operand of dot().
inline Wide interleave(__m128i u, __m128i v) { return {_mm_unpacklo_epi16(u, v), _mm_unpackhi_epi16(u, v)}; }

// u * p + v * q in 32-bit lanes.
inline Wide dot(Wide uv, int16_t p, int16_t q) {
  __m128i k = _mm_set1_epi32(int32_t(uint32_t(uint16_t(q)) << 16 | uint16_t(p)));
  return {_mm_madd_epi16(uv.low, k), _mm_madd_epi16(uv.high, k)};
}

inline __m128i narrow(Wide a) { return _mm_packs_epi32(a.low, a.high); }

// One 8-point pass over eight lanes (x[k] holds input k of every lane);
// out[n] gets (even + odd + 65536) >> 17 as in the plain pass:
//   a0 = (x0 + x4) 46341, a1 = (x0 - x4) 46341,
//   b0 = x2 60547 + x6 25080, b1 = x2 25080 - x6 60547,
//   e0, e3 = a0 +- b0, e1, e2 = a1 +- b1,
//   sum = ((x3 + x5) 46341 + 8192) >> 14, difference = ((x3 - x5) 46341 + 8192) >> 14,
//   o0 = (4 x1 + sum) 16069 + (4 x7 + difference) 3196,
//   o3 = (4 x1 + sum) 3196 - (4 x7 + difference) 16069,
//   o1 = (4 x1 - sum) 13623 - (4 x7 - difference) 9102,
//   o2 = (4 x1 - sum) 9102 + (4 x7 - difference) 13623,
//   out[n], out[7 - n] = (e_n +- o_n + 65536) >> 17,
// the odd products expanded into x1, x7, sum and difference terms.
inline void inverseTransformPass8(const __m128i* x, Wide* out) {
  Wide sum04 = interleave(_mm_add_epi16(x[0], x[4]), _mm_add_epi16(x[0], x[4]));
  Wide difference04 = interleave(_mm_sub_epi16(x[0], x[4]), _mm_sub_epi16(x[0], x[4]));
  // The outputs' rounding term 65536 rides in a0 and a1.
  Wide a0 = addConstant(dot(sum04, 23170, 23171), 65536), a1 = addConstant(dot(difference04, 23170, 23171), 65536);
  Wide x26 = interleave(x[2], x[6]);
  Wide b0 = dot(x26, 30273, 25080) + dot(x26, 30274, 0);
  Wide b1 = dot(x26, 25080, -30273) + dot(x26, 0, -30274);
  Wide e0 = a0 + b0, e3 = a0 - b0, e1 = a1 + b1, e2 = a1 - b1;

  __m128i s35 = _mm_add_epi16(x[3], x[5]), d35 = _mm_sub_epi16(x[3], x[5]);
  Wide sum = shiftRight<14>(addConstant(dot(interleave(s35, s35), 23170, 23171), 8192));
  Wide difference = shiftRight<14>(addConstant(dot(interleave(d35, d35), 23170, 23171), 8192));
  Wide sd = interleave(narrow(sum), narrow(difference));
  Wide x17 = interleave(x[1], x[7]);
  // 4 x1 * k and 4 x7 * k as twice x1 * 2k: 2k stays below 65536 for all k.
  auto twice = [](Wide a) { return a + a; };
  Wide o0 = twice(dot(x17, 32138, 6392)) + dot(sd, 16069, 3196);
  Wide o3 = twice(dot(x17, 6392, -32138)) + dot(sd, 3196, -16069);
  Wide o1 = twice(dot(x17, 27246, -18204)) + dot(sd, -13623, 9102);
  Wide o2 = twice(dot(x17, 18204, 27246)) + dot(sd, -9102, -13623);

  out[0] = shiftRight<17>(e0 + o0);
  out[7] = shiftRight<17>(e0 - o0);
  out[1] = shiftRight<17>(e1 + o1);
  out[6] = shiftRight<17>(e1 - o1);
  out[2] = shiftRight<17>(e2 + o2);
  out[5] = shiftRight<17>(e2 - o2);
  out[3] = shiftRight<17>(e3 + o3);
  out[4] = shiftRight<17>(e3 - o3);
}

// A stored block times its quantization table, both in natural order:
//   out[n] = clamp(block[n] q[n], -limit, limit)
// The 32-bit products come from the low and high halves of the 16-bit
// multiplies; the saturating pack to 16 bits keeps the clamp exact.
inline void dequantizeBlock(const int16_t* block, const int16_t* q, int16_t limit, int16_t* out) {
  __m128i upper = _mm_set1_epi16(limit), lower = _mm_set1_epi16(int16_t(-limit));
  for (int i = 0; i < 64; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
    __m128i low = _mm_mullo_epi16(v, k), high = _mm_mulhi_epi16(v, k);
    __m128i product = _mm_packs_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_min_epi16(_mm_max_epi16(product, lower), upper));
  }
}

// 8 x 8 transpose of 16-bit lanes: m[r] lane c -> m[c] lane r.
inline void transpose8(__m128i* m) {
  __m128i a0 = _mm_unpacklo_epi16(m[0], m[1]), a1 = _mm_unpackhi_epi16(m[0], m[1]);
  __m128i a2 = _mm_unpacklo_epi16(m[2], m[3]), a3 = _mm_unpackhi_epi16(m[2], m[3]);
  __m128i a4 = _mm_unpacklo_epi16(m[4], m[5]), a5 = _mm_unpackhi_epi16(m[4], m[5]);
  __m128i a6 = _mm_unpacklo_epi16(m[6], m[7]), a7 = _mm_unpackhi_epi16(m[6], m[7]);
  __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
  __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
  __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
  __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
  m[0] = _mm_unpacklo_epi64(b0, b4);
  m[1] = _mm_unpackhi_epi64(b0, b4);
  m[2] = _mm_unpacklo_epi64(b1, b5);
  m[3] = _mm_unpackhi_epi64(b1, b5);
  m[4] = _mm_unpacklo_epi64(b2, b6);
  m[5] = _mm_unpackhi_epi64(b2, b6);
  m[6] = _mm_unpacklo_epi64(b3, b7);
  m[7] = _mm_unpackhi_epi64(b3, b7);
}

// Whether every lane of the eight registers lies within +-limit.
inline bool withinLimit(const __m128i* m, int16_t limit) {
  __m128i high = m[0], low = m[0];
  for (int i = 1; i < 8; i++) {
    high = _mm_max_epi16(high, m[i]);
    low = _mm_min_epi16(low, m[i]);
  }
  __m128i outside = _mm_or_si128(_mm_cmpgt_epi16(high, _mm_set1_epi16(limit)),
                                 _mm_cmplt_epi16(low, _mm_set1_epi16(int16_t(-limit))));
  return _mm_movemask_epi8(outside) == 0;
}

// Dequantized coefficients (natural order, each within +-32767 / 8) -> 8x8
// samples at out (stride): transpose, row pass, transpose, column pass,
// + 128 clamped to 0 ... 255 by the saturating packs. False, with nothing
// written, when the column pass inputs exceed columnInputLimit.
inline bool inverseTransform8x8(const int16_t* block, uint8_t* out, int stride) {
  __m128i m[8];
  for (int r = 0; r < 8; r++) m[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + r * 8));
  transpose8(m);
  Wide pass[8];
  inverseTransformPass8(m, pass);
  for (int n = 0; n < 8; n++) m[n] = narrow(pass[n]);
  if (!withinLimit(m, columnInputLimit)) return false;
  transpose8(m);
  inverseTransformPass8(m, pass);
  for (int row = 0; row < 8; row += 2) {
    __m128i upper = narrow(addConstant(pass[row], 128)), lower = narrow(addConstant(pass[row + 1], 128));
    __m128i bytes = _mm_packus_epi16(upper, lower);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + row * stride), bytes);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (row + 1) * stride), _mm_unpackhi_epi64(bytes, bytes));
  }
  return true;
}

}  // namespace jpeg_transform
