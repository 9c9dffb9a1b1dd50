// Every pixel operation against a plain per-channel reference over random
// rows (all source alphas, random destination alphas, negative channel
// differences), in every sampling form, plus the worked values.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/image/POP.h"
#include "platform/image/pop/AddMul.h"
#include "platform/image/pop/Alpha.h"
#include "platform/image/pop/Alpha2.h"
#include "platform/image/pop/ColorOverlay.h"
#include "platform/image/pop/Mask.h"
#include "platform/image/pop/MixAlpha.h"
#include "platform/image/pop/MixTransparent.h"
#include "platform/image/pop/Mono.h"
#include "platform/image/pop/MonoAlpha.h"
#include "platform/image/pop/MonoEx.h"
#include "platform/image/pop/MonoExAlpha.h"
#include "platform/image/pop/Opaque.h"
#include "platform/image/pop/Opaque2.h"
#include "platform/image/pop/SubMul.h"
#include "platform/image/pop/Transparent.h"

namespace {

// ---- the reference, one channel at a time ----------------------------------

int channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }
uint32_t argb(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
int floorDiv(long v, long by) { return int(v >= 0 ? v / by : -((-v + by - 1) / by)); }

uint32_t refBlend(uint32_t d, uint32_t s, int w, int alpha = 0) {
  int c[3];
  for (int i = 0; i < 3; i++) {
    int shift = 16 - 8 * i;
    int dc = channel(d, shift), sc = channel(s, shift);
    c[i] = dc + floorDiv(long(sc - dc) * w, 256);
  }
  return argb(alpha, c[0], c[1], c[2]);
}

// Source over a destination with alpha b (the Alpha2 and Mono*Alpha rule).
uint32_t refOverAlpha(uint32_t d, uint32_t colour, int a, int b) {
  long t = long(256 - a) * b + 256L * a;
  int weight = int(long(a) * 65536 / t);
  return refBlend(d, colour, weight, int(t >> 8));
}

uint32_t refOpaque(uint32_t, uint32_t s, int) { return s; }
uint32_t refTransparent(uint32_t d, uint32_t s, int) { return (s >> 24) >= 0x80 ? s : d; }
uint32_t refOpaque2(uint32_t, uint32_t s, int) { return s | 0xFF000000u; }
uint32_t refAlpha(uint32_t d, uint32_t s, int) {
  int a = channel(s, 24);
  return a == 0 ? d : a == 255 ? s : refBlend(d, s, a);
}
uint32_t refMixAlpha(uint32_t d, uint32_t s, int k) {
  int a = channel(s, 24);
  return a == 0 ? d : refBlend(d, s, (k * a) / 256);
}
uint32_t refMixTransparent(uint32_t d, uint32_t s, int k) {
  return channel(s, 24) >= 0x80 ? refBlend(d, s, k) : d;
}
uint32_t refAlpha2(uint32_t d, uint32_t s, int) {
  int a = channel(s, 24), b = channel(d, 24);
  if (a == 0) return d;
  if (a == 255 || b == 0) return s;
  if (b == 255) return refBlend(d, s, a, 255);
  return refOverAlpha(d, s, a, b);
}
uint32_t refColorOverlay(uint32_t d, uint32_t s, int k) {
  int e = channel(uint32_t(k), 24);
  int c[3];
  for (int i = 0; i < 3; i++) {
    int shift = 16 - 8 * i;
    c[i] = (channel(uint32_t(k), shift) * e + channel(s, shift) * (256 - e)) / 256;
  }
  uint32_t tinted = argb(0, c[0], c[1], c[2]);
  int a = channel(s, 24);
  return a == 0 ? d : a == 255 ? tinted : refBlend(d, tinted, a);
}
uint32_t refMask(uint32_t d, uint32_t s, int k) { return (s & uint32_t(k)) | (d & ~uint32_t(k)); }
uint32_t refAddMul(uint32_t d, uint32_t s, int k) {
  int c[3];
  for (int i = 0; i < 3; i++) {
    int shift = 16 - 8 * i;
    c[i] = std::min(channel(d, shift) + channel(s, shift) * k / 256, 255);
  }
  return argb(0, c[0], c[1], c[2]);
}
uint32_t refSubMul(uint32_t d, uint32_t s, int k) {
  int c[3];
  for (int i = 0; i < 3; i++) {
    int shift = 16 - 8 * i;
    c[i] = std::max(channel(d, shift) - channel(s, shift) * k / 256, 0);
  }
  return argb(0, c[0], c[1], c[2]);
}
uint32_t refMonoCover(uint32_t d, uint32_t c, int v) {
  return v == 0 ? d : v == 255 ? c : refBlend(d, c, v);
}
uint32_t refMonoAlphaCover(uint32_t d, uint32_t c, int v) {
  if (v == 0) return d;
  if (v == 255) return (c & 0xFFFFFFu) | 0xFF000000u;
  int b = channel(d, 24);
  if (b == 0) return (c & 0xFFFFFFu) | (uint32_t(v) << 24);
  if (b == 255) return refBlend(d, c, v, 255);
  return refOverAlpha(d, c, v, b);
}
uint32_t refMonoExCover(uint32_t d, uint32_t c, int v) {
  return v < 256 ? d : refBlend(d, c, v / 256);
}
uint32_t refMonoExAlphaCover(uint32_t d, uint32_t c, int v) {
  if (v < 256) return d;
  int w = v / 256, b = channel(d, 24);
  if (b == 0) return (c & 0xFFFFFFu) | (uint32_t(w) << 24);
  if (b == 255) return refBlend(d, c, w, 255);
  return refOverAlpha(d, c, w, b);
}
uint32_t refMono(uint32_t d, uint32_t s, int k) {
  return refMonoCover(d, uint32_t(k), channel(s, 0));
}
uint32_t refMonoAlpha(uint32_t d, uint32_t s, int k) {
  return refMonoAlphaCover(d, uint32_t(k), channel(s, 0));
}
uint32_t refMonoEx(uint32_t d, uint32_t s, int k) {
  return refMonoExCover(d, uint32_t(k), channel(uint32_t(k), 24) * channel(s, 24));
}
uint32_t refMonoExAlpha(uint32_t d, uint32_t s, int k) {
  return refMonoExAlphaCover(d, uint32_t(k), channel(uint32_t(k), 24) * channel(s, 24));
}

using RowRule = uint32_t (*)(uint32_t d, uint32_t s, int k);
using FillRule = uint32_t (*)(uint32_t d, uint32_t c);
using IndexRule = std::function<uint32_t(uint32_t d, int index, const jintArray* palette)>;

enum Form { plainForm = 1, mirroredForm = 2, scaledForm = 4, transformedForm = 8 };
constexpr int allRowForms = plainForm | mirroredForm | scaledForm | transformedForm;
constexpr int untransformed = plainForm | mirroredForm | scaledForm;
enum IndexForm { plainIndexed = 1, mirroredIndexed = 2, scaledIndexed = 4 };
constexpr int allIndexForms = 7;

struct Case {
  const char* name;
  rt_image_POP* pop;
  RowRule row;
  int rowForms;
  std::vector<int> ks;
  FillRule fill;
  IndexRule indexed;
  int indexForms;
};

uint32_t pal(const jintArray* palette, int i) { return uint32_t(palette->data[i]); }

// The operations of the table, kept reachable for the collector (the table
// itself lives in malloc'd storage it does not scan).
java_lang_Object* caseRoots[16];

std::vector<Case> cases() {
  auto monoIndexed = [](uint32_t (*cover)(uint32_t, uint32_t, int), bool scaledCoverage) {
    return IndexRule([cover, scaledCoverage](uint32_t d, int index, const jintArray* p) {
      uint32_t c = pal(p, 0);
      return cover(d, c, scaledCoverage ? channel(c, 24) * index : index);
    });
  };
  std::vector<Case> table = {
      {"Opaque",
       jnew<rt_image_pop_Opaque>(),
       refOpaque,
       allRowForms,
       {0},
       nullptr,
       [](uint32_t, int i, const jintArray* p) { return pal(p, i); },
       allIndexForms},
      {"Transparent",
       jnew<rt_image_pop_Transparent>(),
       refTransparent,
       allRowForms,
       {0},
       nullptr,
       [](uint32_t d, int i, const jintArray* p) { return i == 0 ? d : pal(p, i); },
       allIndexForms},
      {"Opaque2", jnew<rt_image_pop_Opaque2>(), refOpaque2, plainForm, {0}, nullptr, nullptr, 0},
      {"Alpha",
       jnew<rt_image_pop_Alpha>(),
       refAlpha,
       allRowForms,
       {0, 77},
       [](uint32_t d, uint32_t c) { return refBlend(d, c, channel(c, 24)); },
       [](uint32_t d, int i, const jintArray* p) { return (pal(p, i) << 24) | (d & 0xFFFFFFu); },
       allIndexForms},
      {"MixAlpha",
       jnew<rt_image_pop_MixAlpha>(),
       refMixAlpha,
       allRowForms,
       {1, 0x40, 0x80, 0xFF, 0x100},
       [](uint32_t d, uint32_t c) { return refBlend(d, c, channel(c, 24)); },
       [](uint32_t d, int i, const jintArray* p) { return (pal(p, i) << 24) | (d & 0xFFFFFFu); },
       allIndexForms},
      {"MixTransparent",
       jnew<rt_image_pop_MixTransparent>(),
       refMixTransparent,
       allRowForms,
       {1, 0x80, 0xFF},
       nullptr,
       nullptr,
       0},
      {"Alpha2", jnew<rt_image_pop_Alpha2>(), refAlpha2, allRowForms, {0}, nullptr, nullptr, 0},
      {"ColorOverlay",
       jnew<rt_image_pop_ColorOverlay>(),
       refColorOverlay,
       untransformed,
       {0x00123456, 0x7F00FF00, jint(0x80FF0000u), jint(0xFF0000FFu), jint(0xC0A0B0C0u)},
       nullptr,
       nullptr,
       0},
      {"Mask",
       jnew<rt_image_pop_Mask>(),
       refMask,
       untransformed,
       {jint(0xFF000000u), 0x00FFFFFF, 0x0F0F0F0F, -1, 0},
       [](uint32_t d, uint32_t c) { return d & c; },
       [](uint32_t d, int i, const jintArray*) { return d & ((uint32_t(i) << 24) | 0xFFFFFFu); },
       allIndexForms},
      {"AddMul",
       jnew<rt_image_pop_AddMul>(),
       refAddMul,
       untransformed,
       {0, 1, 128, 255, 256},
       [](uint32_t d, uint32_t c) { return refAddMul(d, c, 256); },
       [](uint32_t d, int i, const jintArray* p) { return refAddMul(d, pal(p, i), 256); },
       allIndexForms},
      {"SubMul",
       jnew<rt_image_pop_SubMul>(),
       refSubMul,
       untransformed,
       {0, 1, 128, 255, 256},
       nullptr,
       [](uint32_t d, int i, const jintArray* p) { return refSubMul(d, pal(p, i), 256); },
       allIndexForms},
      {"Mono",
       jnew<rt_image_pop_Mono>(),
       refMono,
       plainForm,
       {jint(0xFF336699u), 0x00ABCDEF, 0x7F102030},
       nullptr,
       monoIndexed(refMonoCover, false),
       plainIndexed},
      {"MonoAlpha",
       jnew<rt_image_pop_MonoAlpha>(),
       refMonoAlpha,
       plainForm,
       {jint(0xFF336699u), 0x00ABCDEF, 0x7F102030},
       nullptr,
       monoIndexed(refMonoAlphaCover, false),
       plainIndexed},
      {"MonoEx",
       jnew<rt_image_pop_MonoEx>(),
       refMonoEx,
       plainForm,
       {jint(0xFF336699u), 0x01ABCDEF, 0x7F102030, 0},
       nullptr,
       monoIndexed(refMonoExCover, true),
       plainIndexed},
      {"MonoExAlpha",
       jnew<rt_image_pop_MonoExAlpha>(),
       refMonoExAlpha,
       plainForm,
       {jint(0xFF336699u), 0x01ABCDEF, 0x7F102030, 0},
       nullptr,
       monoIndexed(refMonoExAlphaCover, true),
       plainIndexed},
  };
  for (size_t i = 0; i < table.size(); i++) caseRoots[i] = table[i].pop;
  return table;
}

// ---- random rows -------------------------------------------------------------

constexpr int rowLength = 1024;

struct Rows {
  std::mt19937 random{12345};
  jintArray* src = jNewArray<jint>(rowLength);
  jbyteArray* indices = jNewArray<jbyte>(rowLength);
  jintArray* palette = jNewArray<jint>(256);
  std::vector<uint32_t> dst;

  uint32_t anyPixel() { return uint32_t(random()); }
  // Alphas 0 and 255 often, everything else too.
  uint32_t anyAlpha() {
    uint32_t pick = random() % 4;
    return pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
  }
  void refill() {
    // Every source alpha 0..255 appears (four times), in random order.
    std::vector<uint32_t> alphas(rowLength);
    for (int i = 0; i < rowLength; i++) alphas[i] = uint32_t(i & 0xFF);
    std::shuffle(alphas.begin(), alphas.end(), random);
    for (int i = 0; i < rowLength; i++) {
      src->data[i] = jint((alphas[i] << 24) | (anyPixel() & 0xFFFFFFu));
      indices->data[i] = jbyte(i % 7 == 0 ? 0 : random() % 256);
    }
    for (int i = 0; i < 256; i++) palette->data[i] = jint(anyPixel());
    dst.resize(rowLength);
    for (auto& d : dst) d = (anyAlpha() << 24) | (anyPixel() & 0xFFFFFFu);
  }
  jintArray* destination() {
    jintArray* a = jNewArray<jint>(rowLength);
    for (int i = 0; i < rowLength; i++) a->data[i] = jint(dst[i]);
    return a;
  }
};

// Compares a drawn row with the expected one, reporting the first mismatch.
void expectRow(const char* what, const Case& c, int k, jintArray* got,
               const std::vector<uint32_t>& want) {
  for (int i = 0; i < rowLength; i++) {
    if (uint32_t(got->data[i]) != want[i]) {
      ADD_FAILURE() << c.name << " " << what << " k=" << std::hex << k << " at " << std::dec << i
                    << ": got " << std::hex << uint32_t(got->data[i]) << " want " << want[i];
      return;
    }
  }
}

TEST(PixelOperations, RowFormsEqualTheReference) {
  Rows rows;
  for (const Case& c : cases()) {
    for (int k : c.ks) {
      rows.refill();
      const uint32_t* s = reinterpret_cast<uint32_t*>(rows.src->data);
      auto expectForm = [&](Form form, const char* what, auto draw, auto sample, int from, int n) {
        jintArray* got = rows.destination();
        draw(got);
        std::vector<uint32_t> want = rows.dst;
        if (c.rowForms & form)
          for (int i = 0; i < n; i++) want[from + i] = c.row(rows.dst[from + i], sample(i), k);
        expectRow(what, c, k, got, want);
      };
      // Plain and mirrored: 900 pixels from source 17 to destination 60.
      expectForm(
          plainForm, "drawRow", [&](jintArray* d) { c.pop->drawRow(rows.src, d, 17, 60, 900, k); },
          [&](int i) { return s[17 + i]; }, 60, 900);
      expectForm(
          mirroredForm, "drawMirroredRow",
          [&](jintArray* d) { c.pop->drawMirroredRow(rows.src, d, 17, 60, 900, k); },
          [&](int i) { return s[17 + 899 - i]; }, 60, 900);
      // Scaled, forward and backward, from a fractional start.
      for (int step : {65536 * 3 / 4, 65536 + 4321, -65536 * 5 / 7}) {
        int x16 = step > 0 ? 3 * 65536 + 12345 : 1000 * 65536 + 777;
        expectForm(
            scaledForm, "drawScaledRow",
            [&](jintArray* d) { c.pop->drawScaledRow(rows.src, d, 5, x16, step, 10, 700, k); },
            [&](int i) { return s[5 + ((x16 + i * step) >> 16)]; }, 10, 700);
      }
      // Transformed: the row as a 32 x 32 picture walked diagonally.
      int x16 = 2 * 65536 + 999, y16 = 30 * 65536 + 5, dx16 = 40000, dy16 = -37000;
      expectForm(
          transformedForm, "drawTransformedRow",
          [&](jintArray* d) {
            c.pop->drawTransformedRow(rows.src, d, 0, x16, dx16, y16, dy16, 32, 3, 45, k);
          },
          [&](int i) { return s[32 * ((y16 + i * dy16) >> 16) + ((x16 + i * dx16) >> 16)]; }, 3,
          45);
    }
  }
}

TEST(PixelOperations, FillSpanEqualsTheReference) {
  Rows rows;
  for (const Case& c : cases()) {
    for (uint32_t colour : {0u, 0xFFFFFFFFu, 0x80FF0000u, 0x7F00FF7Fu, 0x01020304u, 0xFE808080u}) {
      rows.refill();
      jintArray* got = rows.destination();
      c.pop->fillSpan(jint(colour), got, 3, 1000);
      std::vector<uint32_t> want = rows.dst;
      if (c.fill)
        for (int i = 3; i < 1003; i++) want[i] = c.fill(rows.dst[i], colour);
      expectRow("fillSpan", c, jint(colour), got, want);
    }
  }
}

TEST(PixelOperations, IndexedFormsEqualTheReference) {
  Rows rows;
  for (const Case& c : cases()) {
    rows.refill();
    const uint8_t* s = reinterpret_cast<uint8_t*>(rows.indices->data);
    auto expectForm = [&](int form, const char* what, auto draw, auto sample, int from, int n) {
      jintArray* got = rows.destination();
      draw(got);
      std::vector<uint32_t> want = rows.dst;
      if (c.indexForms & form)
        for (int i = 0; i < n; i++)
          want[from + i] = c.indexed(rows.dst[from + i], sample(i), rows.palette);
      expectRow(what, c, 0, got, want);
    };
    expectForm(
        plainIndexed, "drawIndexedRow",
        [&](jintArray* d) { c.pop->drawIndexedRow(rows.indices, d, 9, 20, 990, rows.palette); },
        [&](int i) { return s[9 + i]; }, 20, 990);
    expectForm(
        mirroredIndexed, "drawMirroredIndexedRow",
        [&](jintArray* d) {
          c.pop->drawMirroredIndexedRow(rows.indices, d, 9, 20, 990, rows.palette);
        },
        [&](int i) { return s[9 + 989 - i]; }, 20, 990);
    int x16 = 7 * 65536 + 4000, step = 65536 * 2 / 3;
    expectForm(
        scaledIndexed, "drawScaledIndexedRow",
        [&](jintArray* d) {
          c.pop->drawScaledIndexedRow(rows.indices, d, 1, x16, step, 0, 1000, rows.palette);
        },
        [&](int i) { return s[1 + ((x16 + i * step) >> 16)]; }, 0, 1000);
  }
}

// ---- worked values -------------------------------------------------------------

uint32_t drawOne(rt_image_POP* pop, uint32_t d, uint32_t s, int k) {
  jintArray* src = jArrayOf<jint>(jint(s));
  jintArray* dst = jArrayOf<jint>(jint(d));
  pop->drawRow(src, dst, 0, 0, 1, k);
  return uint32_t(dst->data[0]);
}

TEST(PixelOperations, WorkedValues) {
  auto* alpha = jnew<rt_image_pop_Alpha>();
  EXPECT_EQ(drawOne(alpha, 0x000000FF, 0x80FF0000, 0), 0x007F007Fu);
  EXPECT_EQ(drawOne(alpha, 0x12345678, 0x00FFFFFF, 0), 0x12345678u);
  EXPECT_EQ(drawOne(alpha, 0x12345678, 0xFF010203, 0), 0xFF010203u);

  auto* alpha2 = jnew<rt_image_pop_Alpha2>();
  jintArray* src = jArrayOf<jint>(jint(0x80FF0000u));
  jintArray* dst = jArrayOf<jint>(jint(0x800000FFu));
  alpha2->drawScaledRow(src, dst, 0, 0, 65536, 0, 1, 0);
  EXPECT_EQ(uint32_t(dst->data[0]), 0xC0A90055u);
  dst->data[0] = 0x001234FF;
  alpha2->drawScaledRow(src, dst, 0, 0, 65536, 0, 1, 0);
  EXPECT_EQ(uint32_t(dst->data[0]), 0x80FF0000u);

  EXPECT_EQ(drawOne(jnew<rt_image_pop_AddMul>(), 0x00804020, 0x00FFFFFF, 128), 0x00FFBF9Fu);
  EXPECT_EQ(drawOne(jnew<rt_image_pop_SubMul>(), 0xFF102030, 0x00FFFFFF, 256), 0x00000000u);

  auto* mask = jnew<rt_image_pop_Mask>();
  jintArray* row = jArrayOf<jint>(jint(0x80123456u));
  mask->fillSpan(jint(0xFF000000u), row, 0, 1);
  EXPECT_EQ(uint32_t(row->data[0]), 0x80000000u);
  EXPECT_EQ(drawOne(mask, 0x11223344, 0xAABBCCDD, jint(0xFF000000u)), 0xAA223344u);

  // Mono stores k whole at coverage 255; MonoEx never stores whole.
  EXPECT_EQ(drawOne(jnew<rt_image_pop_Mono>(), 0x12345678, 0x000000FF, jint(0xFF336699u)),
            0xFF336699u);
  EXPECT_EQ(drawOne(jnew<rt_image_pop_MonoEx>(), 0xFF000000, 0xFF000000, jint(0xFFFFFFFFu)),
            0x00FDFDFDu);
}

TEST(PixelOperations, TransparentIndexedNeverWritesIndexZero) {
  auto* transparent = jnew<rt_image_pop_Transparent>();
  jbyteArray* indices = jArrayOf<jbyte>(0, 1, 0, 2);
  jintArray* palette = jArrayOf<jint>(jint(0xFFFFFFFFu), 0x11, 0x22);
  jintArray* dst = jArrayOf<jint>(7, 7, 7, 7);
  transparent->drawIndexedRow(indices, dst, 0, 0, 4, palette);
  EXPECT_EQ(dst->data[0], 7);
  EXPECT_EQ(dst->data[1], 0x11);
  EXPECT_EQ(dst->data[2], 7);
  EXPECT_EQ(dst->data[3], 0x22);
}

// ---- sub-pixel rows --------------------------------------------------------------

// The sub-pixel rule written out per channel, pixel by pixel.
uint32_t refMix(uint32_t current, uint32_t previous, int f) {
  int c[4];
  for (int i = 0; i < 4; i++) {
    int shift = 24 - 8 * i;
    c[i] = channel(current, shift) +
           floorDiv(long(channel(previous, shift) - channel(current, shift)) * f, 256);
  }
  return argb(c[0], c[1], c[2], c[3]);
}

uint32_t refPutMixed(uint32_t d, uint32_t mixed, int coverage, int weight) {
  int a = channel(mixed, 24);
  if (coverage != 256) a = a * coverage / 256;
  if (weight != 0) a = a * weight / 256;
  return a == 0 ? d : a == 255 ? mixed : refBlend(d, mixed, a);
}

// columns[i]: the row-mixed source sample of drawing-order column i;
// index0 the current sample of the run's first pixel.
std::vector<uint32_t> refSubPixelRun(std::vector<uint32_t> d, int at,
                                     const std::vector<uint32_t>& columns, int index0, int fx,
                                     int count, int rowWeight, int k) {
  int weight = rowWeight;
  if ((k & 0xFF) != 0) {
    weight = rowWeight != 0 ? rowWeight * k / 256 : k;
    if (weight == 0) return d;
  }
  int c = index0;
  if (count < 0) {
    d[at] = refPutMixed(d[at], columns[c], 256 - fx, weight);
    at++;
    c++;
  }
  int rest = count & 0x7FFFFFFF;
  for (int i = 0; i < rest / 256; i++, c++, at++)
    d[at] =
        refPutMixed(d[at], fx ? refMix(columns[c], columns[c - 1], fx) : columns[c], 256, weight);
  if (rest % 256) d[at] = refPutMixed(d[at], columns[c - 1], fx, weight);
  return d;
}

TEST(PixelOperations, SubPixelRowsEqualTheReference) {
  Rows rows;
  auto* alpha = jnew<rt_image_pop_Alpha>();
  auto* mix = jnew<rt_image_pop_MixAlpha>();
  std::mt19937 random(99);
  for (int trial = 0; trial < 300; trial++) {
    rows.refill();
    rt_image_POP* pop = trial % 2 ? static_cast<rt_image_POP*>(alpha) : mix;
    int fx = trial % 5 == 0 ? 0 : int(random() % 256);
    int fy = trial % 3 == 0 ? 0 : int(random() % 256);
    int step = trial % 4 == 0 ? -1 : 1;
    int rowDelta = 32 * (trial % 6 == 0 ? -1 : 1);
    int rowWeight = trial % 7 < 4 ? 0 : int(random() % 256);
    int k = trial % 3 == 0 ? 0 : trial % 3 == 1 ? int(random() % 256) : 0x100;
    bool partialFirst = fx != 0 && trial % 8 != 1;
    int whole = int(random() % 20);
    bool partialLast = fx != 0 && trial % 8 != 2;
    if (!partialFirst && !partialLast && whole == 0) whole = 1;
    int count = (partialFirst ? int(0x80000000u) : 0) | (whole << 8) | (partialLast ? fx : 0);
    int srcOffset = 500;
    int index0 = partialFirst ? 0 : (fx != 0 ? 1 : 0);
    // Drawing-order samples, row-mixed, including the one before the first.
    const uint32_t* s = reinterpret_cast<uint32_t*>(rows.src->data);
    std::vector<uint32_t> columns;
    for (int c = 0; c < 40; c++) {
      int at = srcOffset + (c - index0) * step;
      columns.push_back(fy == 0 ? s[at] : refMix(s[at + rowDelta], s[at], fy));
    }
    std::vector<uint32_t> want =
        refSubPixelRun(rows.dst, 100, columns, index0, fx, count, rowWeight, k);
    jintArray* got = rows.destination();
    pop->drawSubPixelRow(rows.src, got, srcOffset, step, rowDelta, 100, fx, fy, count, rowWeight,
                         k);
    expectRow("drawSubPixelRow", Case{"Alpha", pop, nullptr, 0, {}, nullptr, nullptr, 0}, k, got,
              want);

    // The scaled form: drawing-order samples at x16 + i * dx16.
    int dx16 = (trial % 4 == 0 ? -1 : 1) * int(40000 + random() % 60000);
    int x16 = 400 * 65536 + int(random() % 65536);
    columns.clear();
    for (int c = 0; c < 40; c++) {
      int at = 10 + ((x16 + (c - index0) * dx16) >> 16);
      columns.push_back(fy == 0 ? s[at] : refMix(s[at + rowDelta], s[at], fy));
    }
    want = refSubPixelRun(rows.dst, 100, columns, index0, fx, count, rowWeight, k);
    got = rows.destination();
    pop->drawSubPixelScaledRow(rows.src, got, 10, x16, dx16, rowDelta, 100, fx, fy, count,
                               rowWeight, k);
    expectRow("drawSubPixelScaledRow", Case{"Alpha", pop, nullptr, 0, {}, nullptr, nullptr, 0}, k,
              got, want);
  }
}

TEST(PixelOperations, OnlyTheAlphaPairDrawsSubPixelRows) {
  for (const Case& c : cases()) {
    jintArray* src = jNewArray<jint>(64);
    for (jint& p : *src) p = jint(0xFF808080u);
    jintArray* dst = jNewArray<jint>(64);
    c.pop->drawSubPixelRow(src, dst, 0, 1, 8, 0, 128, 0, int(0x80000000u) | (4 << 8) | 128, 0, 0);
    bool drew = false;
    for (jint p : *dst) drew |= p != 0;
    EXPECT_EQ(drew, std::string(c.name) == "Alpha" || std::string(c.name) == "MixAlpha") << c.name;
  }
}

}  // namespace
