// Drawing geometry: worked cases, and properties that tie the forms together
// (a clipped or translated view shows a crop of the full picture, rotation 0
// and the identity map draw like a plain draw, a negative width mirrors,
// clipped lines keep the unclipped line's pixels).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/image/Graphics.h"
#include "platform/image/pop/AddMul.h"
#include "platform/image/pop/Alpha.h"
#include "platform/image/pop/Alpha2.h"
#include "platform/image/pop/MixAlpha.h"
#include "platform/image/pop/MixTransparent.h"
#include "platform/image/pop/Opaque.h"
#include "platform/image/pop/Transparent.h"

namespace {

constexpr int targetWidth = 64, targetHeight = 48;

rt_image_Image* randomImage(int w, int h, jint transparency, unsigned seed) {
  std::mt19937 random(seed);
  auto* image = jnew<rt_image_Image>(w, h, transparency);
  for (jint& p : *image->pixels) {
    uint32_t pick = random() % 4;
    uint32_t alpha = pick == 0 ? 0 : pick == 1 ? 255 : random() % 256;
    p = jint((alpha << 24) | (random() & 0xFFFFFF));
  }
  return image;
}

rt_image_Image* indexedImage(int w, int h, unsigned seed) {
  std::mt19937 random(seed);
  auto* image = jnew<rt_image_Image>(w, h, 0, w, -256);
  image->indices = jNewArray<jbyte>(w * h);
  for (jbyte& i : *image->indices) i = jbyte(random() % 5);
  image->palette =
      jArrayOf<jint>(0, jint(0xFF112233u), jint(0xFF445566u), jint(0xFF778899u), jint(0xFFAABBCCu));
  return image;
}

rt_image_Image* background() {
  auto* target = jnew<rt_image_Image>(targetWidth, targetHeight, 0);
  for (jint i = 0; i < target->pixels->length; i++)
    target->pixels->data[i] = jint(0xFF000000u | (i * 2654435761u >> 8));
  return target;
}

std::vector<jint> pixelsOf(rt_image_Image* image) {
  return std::vector<jint>(image->pixels->begin(), image->pixels->end());
}

// A picture drawn with everything moved by (dx, dy).
using Drawing = std::function<void(rt_image_Graphics* g, int dx, int dy)>;

struct NamedDrawing {
  const char* name;
  Drawing draw;
};

// The drawings' pictures, kept reachable for the collector (the closures
// live in malloc'd storage it does not scan).
java_lang_Object* drawingRoots[8];

std::vector<NamedDrawing> drawings() {
  rt_image_Image* sprite = randomImage(16, 12, 256, 1);
  rt_image_Image* opaque = randomImage(9, 7, 0, 2);
  rt_image_Image* indexed = indexedImage(10, 6, 3);
  auto* mirroredFrame = jnew<rt_image_Image>(randomImage(32, 12, 256, 4));
  mirroredFrame->setAnimation(2, 1, jArrayOf<jint>(100 | (1 << 20) | (1 << 30)));
  mirroredFrame->setFrame(0);
  rt_image_POP* alpha = rt_image_Graphics::alphaPop;
  rt_image_POP* add = jnew<rt_image_pop_AddMul>();
  java_lang_Object* roots[] = {sprite, opaque, indexed, mirroredFrame, add};
  std::copy(std::begin(roots), std::end(roots), drawingRoots);
  return {
      {"plain",
       [=](rt_image_Graphics* g, int dx, int dy) { g->drawImage(sprite, -5 + dx, 40 + dy); }},
      {"opaque part", [=](rt_image_Graphics* g, int dx,
                          int dy) { g->drawImage(opaque, 3 + dx, 4 + dy, 2, 1, 6, 5); }},
      {"mirrored", [=](rt_image_Graphics* g, int dx,
                       int dy) { g->drawImage(sprite, 50 + dx, -3 + dy, -16, -12, alpha, 0); }},
      {"scaled", [=](rt_image_Graphics* g, int dx,
                     int dy) { g->drawImage(sprite, 2 + dx, 3 + dy, 37, 23, nullptr, 0); }},
      {"scaled mirrored",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(opaque, 40 + dx, 30 + dy, -29, -21, nullptr, 0x80);
       }},
      {"scaled reversed source",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(sprite, 10 + dx, 5 + dy, 60 + dx, 15 + dy, 14, 1, 2, 11, nullptr, 0);
       }},
      {"source past the image",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(sprite, 1 + dx, 1 + dy, 41 + dx, 31 + dy, -4, -3, 20, 15, nullptr, 0);
       }},
      {"indexed",
       [=](rt_image_Graphics* g, int dx, int dy) { g->drawImage(indexed, 30 + dx, 20 + dy); }},
      {"indexed scaled",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(indexed, 5 + dx, 25 + dy, -33, 19, nullptr, 0);
       }},
      {"frame mirror",
       [=](rt_image_Graphics* g, int dx, int dy) { g->drawImage(mirroredFrame, 20 + dx, 8 + dy); }},
      {"sub-pixel",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(sprite, 10.5f + dx, 5.25f + dy, 16, 12, 0, 0, 16, 12, alpha, 0);
       }},
      {"sub-pixel negative",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(sprite, -3.75f + dx, 30.125f + dy, -16, 12, 0, 0, 16, 12, nullptr, 0x90);
       }},
      {"sub-pixel scaled",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawImage(sprite, 20.3f + dx, 10.6f + dy, 30, -20, 2, 1, 12, 10, alpha, 0);
       }},
      {"transformed",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->drawTransformed(sprite, 30.3 + dx, 2.7 + dy, 1.2, 0.7, -0.5, 1.4, 0, 0, 16, 12, nullptr,
                            0);
       }},
      {"rotated", [=](rt_image_Graphics* g, int dx,
                      int dy) { g->drawRotated(opaque, 45.0 + dx, 20.0 + dy, 2.2f, nullptr, 0); }},
      {"shapes",
       [=](rt_image_Graphics* g, int dx, int dy) {
         g->fillRect(-3 + dx, 10 + dy, 30, 9, alpha, jint(0x80FF8040u));
         g->fillRect(40 + dx, 40 + dy, 100, 100, nullptr, 0x123456);
         g->drawRect(5 + dx, 2 + dy, 50, 40, add, 0x203040);
         g->fillHorizontalSpan(-10 + dx, 45 + dy, 70 + dx, nullptr, 7);
         g->fillVerticalSpan(33 + dx, -5 + dy, 60 + dy, nullptr, 9);
       }},
      {"lines",
       [=](rt_image_Graphics* g, int dx, int dy) {
         std::mt19937 random(5);
         for (int i = 0; i < 60; i++) {
           int x1 = int(random() % 100) - 18, y1 = int(random() % 80) - 16;
           int x2 = int(random() % 100) - 18, y2 = int(random() % 80) - 16;
           g->drawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy, i % 2 ? add : nullptr,
                       jint(0x10203 * i));
         }
       }},
  };
}

void expectSame(const char* what, const std::vector<jint>& got, const std::vector<jint>& want) {
  for (size_t i = 0; i < want.size(); i++)
    if (got[i] != want[i]) {
      ADD_FAILURE() << what << ": first difference at (" << i % targetWidth << ", "
                    << i / targetWidth << ") got " << std::hex << got[i] << " want " << want[i];
      return;
    }
}

TEST(Graphics, AClippedViewShowsACropOfTheFullPicture) {
  std::mt19937 random(7);
  for (const NamedDrawing& d : drawings()) {
    rt_image_Image* full = background();
    std::vector<jint> untouched = pixelsOf(full);
    d.draw(jnew<rt_image_Graphics>(full), 0, 0);
    std::vector<jint> fullPixels = pixelsOf(full);
    for (int trial = 0; trial < 25; trial++) {
      int x1 = int(random() % 70) - 3, y1 = int(random() % 54) - 3;
      int x2 = x1 + int(random() % 40), y2 = y1 + int(random() % 30);
      rt_image_Image* target = background();
      auto* g = jnew<rt_image_Graphics>(target);
      g->clipTo(target, x1, y1, x2, y2);
      d.draw(g, 0, 0);
      std::vector<jint> want = untouched;
      for (int y = std::max(y1, 0); y < std::min(y2, targetHeight); y++)
        for (int x = std::max(x1, 0); x < std::min(x2, targetWidth); x++)
          want[y * targetWidth + x] = fullPixels[y * targetWidth + x];
      std::string what = std::string(d.name) + " clipped to " + std::to_string(x1) + "," +
                         std::to_string(y1) + ".." + std::to_string(x2) + "," + std::to_string(y2);
      expectSame(what.c_str(), pixelsOf(target), want);
    }
  }
}

TEST(Graphics, ATranslatedViewDrawsFurtherOn) {
  for (const NamedDrawing& d : drawings()) {
    for (auto [dx, dy] : {std::pair{3, -2}, std::pair{-11, 7}}) {
      rt_image_Image* moved = background();
      d.draw(jnew<rt_image_Graphics>(moved), dx, dy);
      rt_image_Image* target = background();
      auto* g = jnew<rt_image_Graphics>(target);
      g->translate(dx, dy);
      d.draw(g, 0, 0);
      expectSame(d.name, pixelsOf(target), pixelsOf(moved));
      // Translated inside a clipped view: still a crop.
      rt_image_Image* clipped = background();
      std::vector<jint> want = pixelsOf(clipped);
      g = jnew<rt_image_Graphics>(clipped);
      g->clipTo(clipped, 8, 6, 50, 40);
      g->translate(dx, dy);
      d.draw(g, 0, 0);
      for (int y = 6; y < 40; y++)
        for (int x = 8; x < 50; x++)
          want[y * targetWidth + x] = moved->pixels->data[y * targetWidth + x];
      expectSame(d.name, pixelsOf(clipped), want);
    }
  }
}

TEST(Graphics, RotationZeroAndTheIdentityMapDrawLikeAPlainDraw) {
  for (auto* image :
       {randomImage(16, 12, 256, 11), randomImage(7, 9, 0, 12), randomImage(5, 5, -256, 13)}) {
    for (auto [x, y] : {std::pair{10, 7}, std::pair{-3, -4}, std::pair{55, 40}}) {
      rt_image_Image* plain = background();
      jnew<rt_image_Graphics>(plain)->drawImage(image, x, y);
      rt_image_Image* rotated = background();
      jnew<rt_image_Graphics>(rotated)->drawRotated(image, x, y, 0.0f, nullptr, 0);
      expectSame("rotation 0", pixelsOf(rotated), pixelsOf(plain));
      rt_image_Image* identity = background();
      jnew<rt_image_Graphics>(identity)->drawTransformed(image, x, y, 1, 0, 0, 1, 0, 0,
                                                         image->width, image->height, nullptr, 0);
      expectSame("identity", pixelsOf(identity), pixelsOf(plain));
    }
    // A part, with a start before the image cut off along the map.
    rt_image_Image* plain = background();
    jnew<rt_image_Graphics>(plain)->drawImage(image, 12, 9, 0, 0, 3, 4);
    rt_image_Image* identity = background();
    jnew<rt_image_Graphics>(identity)->drawTransformed(image, 10, 6, 1, 0, 0, 1, -2, -3, 3, 4,
                                                       nullptr, 0);
    expectSame("identity part", pixelsOf(identity), pixelsOf(plain));
  }
}

// The target mirrored left to right inside the box x .. x + w - 1.
std::vector<jint> mirrorBox(std::vector<jint> pixels, int x, int w) {
  for (int y = 0; y < targetHeight; y++)
    for (int i = 0; i < w / 2; i++)
      std::swap(pixels[y * targetWidth + x + i], pixels[y * targetWidth + x + w - 1 - i]);
  return pixels;
}

TEST(Graphics, ANegativeWidthMirrorsInsideTheSameBox) {
  rt_image_Image* image = randomImage(16, 12, 256, 21);
  for (int w : {16, 23, 9}) {
    // Drawn over a uniform background so the mirror of the background is itself.
    auto uniform = [] {
      auto* t = jnew<rt_image_Image>(targetWidth, targetHeight, 0);
      for (jint& p : *t->pixels) p = jint(0xFF204060u);
      return t;
    };
    rt_image_Image* forward = uniform();
    jnew<rt_image_Graphics>(forward)->drawImage(image, 20, 5, w, 12, nullptr, 0);
    rt_image_Image* backward = uniform();
    jnew<rt_image_Graphics>(backward)->drawImage(image, 20, 5, -w, 12, nullptr, 0);
    expectSame("negative width", pixelsOf(backward), mirrorBox(pixelsOf(forward), 20, w));
  }
}

TEST(Graphics, AFrameMirrorBitMirrorsAndANegativeWidthMirrorsBack) {
  rt_image_Image* image = randomImage(8, 4, 0, 31);
  auto* flipped = jnew<rt_image_Image>(image);
  flipped->setAnimation(1, 1, jArrayOf<jint>(1 << 30));
  flipped->setFrame(0);
  rt_image_Image* plain = background();
  jnew<rt_image_Graphics>(plain)->drawImage(image, 10, 10);
  rt_image_Image* mirrored = background();
  jnew<rt_image_Graphics>(mirrored)->drawImage(flipped, 10, 10);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++)
      EXPECT_EQ(mirrored->pixels->data[(10 + y) * targetWidth + 10 + x],
                image->pixels->data[y * 8 + 7 - x]);
  rt_image_Image* back = background();
  jnew<rt_image_Graphics>(back)->drawImage(flipped, 10, 10, -8, 4, nullptr, 0);
  expectSame("mirrored back", pixelsOf(back), pixelsOf(plain));
}

TEST(Graphics, ScalingSamplesAtHalfSteps) {
  auto* image = jnew<rt_image_Image>(4, 1, 0);
  for (int i = 0; i < 4; i++) image->pixels->data[i] = 10 + i;
  auto* target = jnew<rt_image_Image>(8, 1, 0);
  auto* g = jnew<rt_image_Graphics>(target);
  g->drawImage(image, 0, 0, 4, 1, 0, 0, 2, 1, nullptr, 0);  // 2 -> 4
  g->drawImage(image, 4, 0, 6, 1, 0, 0, 4, 1, nullptr, 0);  // 4 -> 2
  const jint want[] = {10, 10, 11, 11, 11, 13, 0, 0};
  for (int i = 0; i < 8; i++) EXPECT_EQ(target->pixels->data[i], want[i]) << i;
}

TEST(Graphics, ChoiceOfOperation) {
  auto* g = jnew<rt_image_Graphics>(jnew<rt_image_Image>(4, 4, 0));
  EXPECT_EQ(g->getPOP(0, 257), nullptr);
  EXPECT_EQ(g->getPOP(0, 256), rt_image_Graphics::opaquePop);
  EXPECT_EQ(g->getPOP(-256, 0), rt_image_Graphics::transparentPop);
  EXPECT_EQ(g->getPOP(256, 0), rt_image_Graphics::alphaPop);
  EXPECT_EQ(g->getPOP(0, 0x80), rt_image_Graphics::mixTransparentPop);
  EXPECT_EQ(g->getPOP(-256, 0x80), rt_image_Graphics::mixTransparentPop);
  EXPECT_EQ(g->getPOP(0x80, 0x80), rt_image_Graphics::mixAlphaPop);
  auto* withAlpha = jnew<rt_image_Graphics>(jnew<rt_image_Image>(4, 4, 256));
  EXPECT_EQ(withAlpha->getPOP(256, 0), rt_image_Graphics::alpha2Pop);
}

// Records the k of every row drawn.
class test_RecordingPOP : public rt_image_POP {
  J_CLASS(test_RecordingPOP)
public:
  static std::vector<jint> ks;
  void drawRow(jintArray*, jintArray*, jint, jint, jint, jint k) override { ks.push_back(k); }
};
std::vector<jint> test_RecordingPOP::ks;
J_DEFINE_CLASS(test_RecordingPOP, rt_image_POP, nullptr)

TEST(Graphics, OwnAlphaAndTheAlphaArgument) {
  rt_image_Image* image = randomImage(3, 1, -256 + 0x80, 41);
  auto* target = background();
  auto* g = jnew<rt_image_Graphics>(target);
  // Own alpha 0x80 without a pop: MixTransparent at 0x80, then 0x40.
  for (auto [alpha, k] : {std::pair{0, 0x80}, std::pair{0x80, 0x40}}) {
    rt_image_Image* want = background();
    for (int x = 0; x < 3; x++) {
      jintArray* one = jArrayOf<jint>(image->pixels->data[x]);
      rt_image_Graphics::mixTransparentPop->drawScaledRow(one, want->pixels, 0, 0, 65536, x + 1, 1,
                                                          k);
    }
    rt_image_Image* got = background();
    jnew<rt_image_Graphics>(got)->drawImage(image, 1, 0, nullptr, alpha);
    expectSame("own alpha", pixelsOf(got), pixelsOf(want));
  }
  // A given pop gets alpha unchanged.
  test_RecordingPOP::ks.clear();
  g->drawImage(image, 0, 0, jnew<test_RecordingPOP>(), 0x33);
  EXPECT_EQ(test_RecordingPOP::ks, std::vector<jint>{0x33});
  // Alpha 257 and more draws nothing; 256 draws like 0.
  std::vector<jint> before = pixelsOf(target);
  rt_image_Image* plainImage = randomImage(3, 3, 256, 42);
  g->drawImage(plainImage, 0, 0, nullptr, 257);
  expectSame("alpha 257", pixelsOf(target), before);
  rt_image_Image* at256 = background();
  jnew<rt_image_Graphics>(at256)->drawImage(plainImage, 0, 0, nullptr, 256);
  rt_image_Image* at0 = background();
  jnew<rt_image_Graphics>(at0)->drawImage(plainImage, 0, 0, nullptr, 0);
  expectSame("alpha 256", pixelsOf(at256), pixelsOf(at0));
}

std::vector<std::pair<int, int>> setPixels(rt_image_Image* target) {
  std::vector<std::pair<int, int>> set;
  for (int y = 0; y < target->height; y++)
    for (int x = 0; x < target->width; x++)
      if (target->pixels->data[y * target->scan + x] != 0) set.push_back({x, y});
  return set;
}

TEST(Graphics, LinesAndRectangles) {
  auto* target = jnew<rt_image_Image>(8, 8, 0);
  auto* g = jnew<rt_image_Graphics>(target);
  g->drawLine(0, 0, 4, 2, nullptr, 1);
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(setPixels(target), (P{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
  // Drawn from the other end: the same stepping from (4, 2).
  auto* back = jnew<rt_image_Image>(8, 8, 0);
  jnew<rt_image_Graphics>(back)->drawLine(4, 2, 0, 0, nullptr, 1);
  EXPECT_EQ(setPixels(back), (P{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));

  auto* rects = jnew<rt_image_Image>(8, 8, 0);
  auto* counting = jnew<rt_image_pop_AddMul>();  // each pixel once: a second visit would add again
  jnew<rt_image_Graphics>(rects)->drawRect(1, 1, 1, 5, counting, 0x010101);
  EXPECT_EQ(setPixels(rects).size(), 5u);
  rects = jnew<rt_image_Image>(8, 8, 0);
  jnew<rt_image_Graphics>(rects)->drawRect(1, 1, 3, 2, counting, 0x010101);
  EXPECT_EQ(setPixels(rects).size(), 6u);
  rects = jnew<rt_image_Image>(8, 8, 0);
  jnew<rt_image_Graphics>(rects)->drawRect(1, 1, 4, 4, counting, 0x010101);
  for (jint p : *rects->pixels) EXPECT_TRUE(p == 0 || p == 0x010101);
  EXPECT_EQ(setPixels(rects).size(), 12u);
  jnew<rt_image_Graphics>(rects)->drawRect(1, 1, 0, 4, nullptr, 5);
  EXPECT_EQ(setPixels(rects).size(), 12u);
}

TEST(Graphics, ClippedLinesKeepThePixelsOfTheUnclippedLine) {
  std::mt19937 random(51);
  for (int trial = 0; trial < 400; trial++) {
    int x1 = int(random() % 200) - 70, y1 = int(random() % 160) - 56;
    int x2 = int(random() % 200) - 70, y2 = int(random() % 160) - 56;
    // The unclipped line, drawn into a target large enough to hold all of it.
    auto* big = jnew<rt_image_Image>(200, 160, 0);
    auto* g = jnew<rt_image_Graphics>(big);
    g->translate(70, 56);
    g->drawLine(x1, y1, x2, y2, nullptr, 1);
    auto* small = jnew<rt_image_Image>(targetWidth, targetHeight, 0);
    jnew<rt_image_Graphics>(small)->drawLine(x1, y1, x2, y2, nullptr, 1);
    for (int y = 0; y < targetHeight; y++)
      for (int x = 0; x < targetWidth; x++)
        ASSERT_EQ(small->pixels->data[y * targetWidth + x],
                  big->pixels->data[(y + 56) * 200 + x + 70])
            << x1 << "," << y1 << " - " << x2 << "," << y2 << " at " << x << "," << y;
  }
}

TEST(Graphics, CopyAreaEqualsACopyThroughAScratchBuffer) {
  for (auto [dx, dy] : {std::pair{-3, 1}, std::pair{4, -2}, std::pair{2, 3}, std::pair{-70, 0}}) {
    rt_image_Image* target = background();
    std::vector<jint> before = pixelsOf(target);
    auto* g = jnew<rt_image_Graphics>(target);
    g->clipTo(target, 5, 4, 40, 30);
    g->copyArea(2, 10, 30, 25, dx, dy);
    // Source clipped to the view (x 5..29, y 10..24), destination kept inside it.
    std::vector<jint> want = before;
    for (int y = 10; y < 25; y++)
      for (int x = 5; x < 30; x++) {
        int tx = x + dx, ty = y + dy;
        if (tx >= 5 && tx < 40 && ty >= 4 && ty < 30)
          want[ty * targetWidth + tx] = before[y * targetWidth + x];
      }
    expectSame("copyArea", pixelsOf(target), want);
  }
}

TEST(Graphics, SubPixelPlacement) {
  rt_image_Image* image = randomImage(6, 4, 256, 61);
  // At whole positions the sub-pixel form is the core.
  rt_image_Image* core = background();
  jnew<rt_image_Graphics>(core)->drawImage(image, 10, 5, 16, 9, 0, 0, 6, 4, nullptr, 0);
  rt_image_Image* sub = background();
  jnew<rt_image_Graphics>(sub)->drawImage(image, 10.0f, 5.0f, 6, 4, 0, 0, 6, 4, nullptr, 0);
  expectSame("whole position", pixelsOf(sub), pixelsOf(core));

  // Opaque pixels at x + 0.5: columns mixed half and half, the ends at half alpha.
  auto* solid = jnew<rt_image_Image>(3, 1, 256);
  solid->pixels->data[0] = jint(0xFF0000FFu);
  solid->pixels->data[1] = jint(0xFF00FF00u);
  solid->pixels->data[2] = jint(0xFFFF0000u);
  auto* target = jnew<rt_image_Image>(8, 1, 0);
  jnew<rt_image_Graphics>(target)->drawImage(solid, 2.5f, 0.0f, 3, 1, 0, 0, 3, 1,
                                             rt_image_Graphics::alphaPop, 0);
  const uint32_t want[] = {0, 0, 0x0000007Eu, 0xFF007F7Fu, 0xFF7F7F00u, 0x007E0000u, 0, 0};
  for (int i = 0; i < 8; i++) EXPECT_EQ(uint32_t(target->pixels->data[i]), want[i]) << i;

  // Without a pop an opaque image has no sub-pixel form.
  rt_image_Image* opaque = randomImage(4, 4, 0, 62);
  rt_image_Image* untouched = background();
  std::vector<jint> before = pixelsOf(untouched);
  jnew<rt_image_Graphics>(untouched)->drawImage(opaque, 3.5f, 2.25f, 4, 4, 0, 0, 4, 4, nullptr, 0);
  expectSame("opaque sub-pixel", pixelsOf(untouched), before);
}

TEST(Graphics, SetSizeReusesOrGrowsTheBuffer) {
  auto* g = jnew<rt_image_Graphics>(jnew<rt_image_Image>(10, 10, 0));
  g->translate(3, 4);
  jintArray* first = g->pixels;
  g->setSize(5, 20, 1.5f);
  EXPECT_EQ(g->pixels, first);
  EXPECT_EQ(g->scan, 5);
  EXPECT_EQ(g->originX, 0);
  g->setSize(11, 10, 1.5f);
  EXPECT_EQ(g->pixels->length, 150);
  g->setSize(20, 20, 1.5f);
  EXPECT_EQ(g->pixels->length, 400);
}

TEST(Graphics, ScansBoundTheOutline) {
  auto* scans = jnew<rt_image_Scans>();
  scans->reset(10);
  scans->moveTo(1.0, 1.0);
  scans->lineBy(4.0, 0.0);
  scans->lineBy(0.0, 3.0);
  scans->lineBy(-4.0, 0.0);
  scans->addEdge(scans->currentX, scans->currentY, scans->startX, scans->startY);
  EXPECT_EQ(scans->minRow, 1);
  EXPECT_EQ(scans->maxRow, 3);
  EXPECT_EQ(scans->rowBounds->data[2], 65536);
  EXPECT_EQ(scans->rowBounds->data[3], 5 * 65536);
  EXPECT_EQ(scans->rowBounds->data[0], rt_image_Scans::emptyMin);
  EXPECT_TRUE(scans->coversView(2));
  EXPECT_FALSE(scans->coversView(1));
  scans->reset(10);
  EXPECT_EQ(scans->rowBounds->data[2], rt_image_Scans::emptyMin);
  EXPECT_FALSE(scans->coversView(100));
}

}  // namespace

namespace {

TEST(Graphics, AQuarterTurnAboutTheCentre) {
  auto* image = jnew<rt_image_Image>(4, 2, 0);
  for (int i = 0; i < 8; i++) image->pixels->data[i] = i + 1;
  auto* target = jnew<rt_image_Image>(10, 10, 0);
  jnew<rt_image_Graphics>(target)->drawRotated(image, 3, 3, float(M_PI / 2), nullptr, 0);
  // Centre (5, 4); the top row turns into the right column, read downwards.
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) {
      jint want = 0;
      if (y >= 2 && y < 6 && x == 5) want = y - 2 + 1;
      if (y >= 2 && y < 6 && x == 4) want = y - 2 + 5;
      EXPECT_EQ(target->pixels->data[y * 10 + x], want) << x << "," << y;
    }
}

}  // namespace
