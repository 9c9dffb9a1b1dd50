// Channel arithmetic and the row loops shared by the pixel operations.
//
// Pixels are 32-bit ARGB. Every blend works on two channels at a time (red
// with blue in one word, alpha with green in another) and gives exactly the
// per-channel result
//     c := dc + floor((sc - dc) * w / 256),   w in 0..256.
// Why the packed form is exact: with unsigned 32-bit wrap-around,
//     ((s & 0xFF00FF) - (d & 0xFF00FF)) * w >> 8
// holds floor(V / 256) modulo 2^24 for the true value V; the red fraction
// lands in bits 8..15 and the blue result cannot carry past bit 15, so the
// mask 0xFF00FF after adding d keeps exactly the two channel results.
//
// The row loops are templates over a per-pixel step so that every kernel is
// one tight loop of its own with no branch on the operation inside it. The
// 16.16 sample positions wrap as 32-bit integers do; shifts are arithmetic.
#pragma once
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/J.h"

namespace rt_image_pixel {

inline uint32_t alphaOf(uint32_t p) { return p >> 24; }

// Red, green and blue blended, alpha byte 0.
inline uint32_t blend(uint32_t d, uint32_t s, uint32_t w) {
  uint32_t drb = d & 0xFF00FFu;
  uint32_t dg = d & 0xFF00u;
  uint32_t rb = (drb + (((s & 0xFF00FFu) - drb) * w >> 8)) & 0xFF00FFu;
  uint32_t g = (dg + (((s & 0xFF00u) - dg) * w >> 8)) & 0xFF00u;
  return rb | g;
}

// All four channels blended: d + floor((s - d) * w / 256) each.
inline uint32_t blend4(uint32_t d, uint32_t s, uint32_t w) {
  uint32_t drb = d & 0xFF00FFu;
  uint32_t dag = (d >> 8) & 0xFF00FFu;
  uint32_t rb = (drb + (((s & 0xFF00FFu) - drb) * w >> 8)) & 0xFF00FFu;
  uint32_t ag = (dag + ((((s >> 8) & 0xFF00FFu) - dag) * w >> 8)) & 0xFF00FFu;
  return rb | (ag << 8);
}

// Source over a destination that keeps alpha (a in 1..254 or b in 1..254):
// t = (256 - a) * b + 256 * a, the colour weight a * 65536 / t, alpha t >> 8.
inline uint32_t blendOverAlpha(uint32_t d, uint32_t s, uint32_t a, uint32_t b) {
  uint32_t t = (256 - a) * b + 256 * a;
  uint32_t weight = a * 65536u / t;
  return blend(d, s, weight) | ((t >> 8) << 24);
}

// Per channel min(dc + ac, 255) of red, green and blue; alpha byte 0.
inline uint32_t addSaturate(uint32_t d, uint32_t add) {
  uint32_t r = std::min<uint32_t>(((d >> 16) & 0xFF) + ((add >> 16) & 0xFF), 255);
  uint32_t g = std::min<uint32_t>(((d >> 8) & 0xFF) + ((add >> 8) & 0xFF), 255);
  uint32_t b = std::min<uint32_t>((d & 0xFF) + (add & 0xFF), 255);
  return (r << 16) | (g << 8) | b;
}

// Per channel max(dc - sc, 0) of red, green and blue; alpha byte 0.
inline uint32_t subSaturate(uint32_t d, uint32_t sub) {
  int r = std::max(int((d >> 16) & 0xFF) - int((sub >> 16) & 0xFF), 0);
  int g = std::max(int((d >> 8) & 0xFF) - int((sub >> 8) & 0xFF), 0);
  int b = std::max(int(d & 0xFF) - int(sub & 0xFF), 0);
  return uint32_t(r << 16) | uint32_t(g << 8) | uint32_t(b);
}

// Each of red, green and blue scaled by k / 256 (k in 0..256), floor.
inline uint32_t scaleColour(uint32_t s, uint32_t k) {
  uint32_t rb = ((s & 0xFF00FFu) * k >> 8) & 0xFF00FFu;
  uint32_t g = ((s & 0xFF00u) * k >> 8) & 0xFF00u;
  return rb | g;
}

inline uint32_t* pixelsOf(jintArray* a) { return reinterpret_cast<uint32_t*>(a->data); }
inline const uint8_t* indicesOf(jbyteArray* a) { return reinterpret_cast<const uint8_t*>(a->data); }

// n copies of colour from d on; SSE2 stores four at a time.
inline void fillPixels(uint32_t* d, int32_t n, uint32_t colour) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(colour));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), four);
#endif
  for (; i < n; i++) d[i] = colour;
}

// ---- row loops -------------------------------------------------------------
// One loop per sampling form, each taking the arguments of its operation and
// the per-pixel step `put(d, sample)`, which updates d in place. Indexed forms
// hand the step the unsigned index.

template <class Put>
inline void runRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset, jint count,
                   Put put) {
  const uint32_t* s = pixelsOf(src) + srcOffset;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  for (jint i = 0; i < count; i++) put(d[i], s[i]);
}

template <class Put>
inline void runMirroredRow(jintArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                           jint count, Put put) {
  const uint32_t* s = pixelsOf(src) + srcOffset + count - 1;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  for (jint i = 0; i < count; i++) put(d[i], *(s - i));
}

template <class Put>
inline void runScaledRow(jintArray* src, jintArray* dst, jint srcRowOffset, jint x16, jint dx16,
                         jint dstOffset, jint count, Put put) {
  const uint32_t* s = pixelsOf(src);
  uint32_t* d = pixelsOf(dst) + dstOffset;
  uint32_t x = uint32_t(x16);
  for (jint i = 0; i < count; i++, x += uint32_t(dx16))
    put(d[i], s[ptrdiff_t(srcRowOffset) + (int32_t(x) >> 16)]);
}

template <class Put>
inline void runTransformedRow(jintArray* src, jintArray* dst, jint srcBase, jint x16, jint dx16,
                              jint y16, jint dy16, jint srcScan, jint dstOffset, jint count,
                              Put put) {
  const uint32_t* s = pixelsOf(src);
  uint32_t* d = pixelsOf(dst) + dstOffset;
  uint32_t x = uint32_t(x16), y = uint32_t(y16);
  for (jint i = 0; i < count; i++, x += uint32_t(dx16), y += uint32_t(dy16))
    put(d[i], s[ptrdiff_t(srcBase) + ptrdiff_t(srcScan) * (int32_t(y) >> 16) + (int32_t(x) >> 16)]);
}

template <class Put>
inline void runIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                          jint count, Put put) {
  const uint8_t* s = indicesOf(src) + srcOffset;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  for (jint i = 0; i < count; i++) put(d[i], uint32_t(s[i]));
}

template <class Put>
inline void runMirroredIndexedRow(jbyteArray* src, jintArray* dst, jint srcOffset, jint dstOffset,
                                  jint count, Put put) {
  const uint8_t* s = indicesOf(src) + srcOffset + count - 1;
  uint32_t* d = pixelsOf(dst) + dstOffset;
  for (jint i = 0; i < count; i++) put(d[i], uint32_t(*(s - i)));
}

template <class Put>
inline void runScaledIndexedRow(jbyteArray* src, jintArray* dst, jint srcRowOffset, jint x16,
                                jint dx16, jint dstOffset, jint count, Put put) {
  const uint8_t* s = indicesOf(src);
  uint32_t* d = pixelsOf(dst) + dstOffset;
  uint32_t x = uint32_t(x16);
  for (jint i = 0; i < count; i++, x += uint32_t(dx16))
    put(d[i], uint32_t(s[ptrdiff_t(srcRowOffset) + (int32_t(x) >> 16)]));
}

template <class Put>
inline void runFill(jintArray* dst, jint dstOffset, jint count, Put put) {
  uint32_t* d = pixelsOf(dst) + dstOffset;
  for (jint i = 0; i < count; i++) put(d[i]);
}

}  // namespace rt_image_pixel
