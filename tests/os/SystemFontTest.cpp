#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/SystemFont.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 80;

os::SystemFont* font(const char* name, int height, int weight = 400,
                     os::FontQuality quality = os::FontQuality::Antialiased) {
  os::SystemFontSpec spec;
  spec.faceName = name;
  spec.height = height;
  spec.weight = weight;
  spec.quality = quality;
  return os::SystemFont::find(spec);
}

int widthOf(os::SystemFont* f, const std::u16string& text) { return f->measure(text.data(), int(text.size())).width; }

struct Canvas {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0xDEADBEEFu);
  os::TextBitmap bitmap() { return os::TextBitmap{pixels.data(), kWidth, kHeight}; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * kWidth + x]; }
  void draw(os::SystemFont* f, const std::u16string& text, int x, int y,
            os::PixelRect clip = os::PixelRect{0, 0, kWidth, kHeight}) {
    f->draw(bitmap(), clip, x, y, text.data(), int(text.size()), 0xFFFFFF);
  }
  // Sum of the low bytes, which is what the toolkit reads as coverage.
  long ink() const {
    long sum = 0;
    for (uint32_t p : pixels) sum += p & 0xFF;
    return sum;
  }
};

TEST(SystemFont, WindowsCoreFontsMapToMetricCompatibleFaces) {
  struct Case {
    const char* name;
    const char* freeFamily;
  } cases[] = {
      {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases) {
    os::SystemFont* f = font(c.name, -20);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_TRUE(f->familyName() == c.name || f->familyName() == c.freeFamily) << c.name << " -> " << f->familyName();
    EXPECT_GT(f->metrics().ascent, 10) << c.name;
    EXPECT_EQ(f->metrics().height, f->metrics().ascent + f->metrics().descent);
    EXPECT_EQ(f->measure(u"x", 1).height, f->metrics().height);
  }
  // Only the monospaced face gives every letter the same advance.
  EXPECT_EQ(widthOf(font("Courier New", -20), u"iiii"), widthOf(font("Courier New", -20), u"MMMM"));
  EXPECT_LT(widthOf(font("Arial", -20), u"iiii"), widthOf(font("Arial", -20), u"MMMM"));
  EXPECT_EQ(font("Arial", -20), font("Arial", -20));
}

TEST(SystemFont, HeightFollowsTheGdiSignConvention) {
  os::SystemFont* cell = font("Arial", 20);
  os::SystemFont* em = font("Arial", -20);
  EXPECT_NEAR(cell->metrics().height, 20, 1);
  EXPECT_GT(em->metrics().height, cell->metrics().height);
}

TEST(SystemFont, WidthIsTheSumOfUnkernedAdvances) {
  os::SystemFont* f = font("Arial", -16);
  std::u16string text = u"AVAWAY To, Hello!";
  int sum = 0;
  for (char16_t c : text) sum += widthOf(f, std::u16string(1, c));
  EXPECT_EQ(widthOf(f, text), sum);
  EXPECT_LT(widthOf(f, u"Hell"), widthOf(f, u"Hello"));
  EXPECT_EQ(f->measure(u"", 0).width, 0);
  EXPECT_EQ(f->measure(u"", 0).height, f->metrics().height);
}

TEST(SystemFont, DrawnTextLiesInsideTheMeasuredBoxOnAnOpaqueClip) {
  os::SystemFont* f = font("Arial", -24);
  Canvas canvas;
  std::u16string text = u"Hgjy";
  os::PixelRect clip{0, 0, 300, 60};
  canvas.draw(f, text, 10, 5, clip);
  os::TextExtent box = f->measure(text.data(), int(text.size()));
  int inked = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint32_t p = canvas.at(x, y);
      bool inClip = x < clip.right && y < clip.bottom;
      if (!inClip) {
        ASSERT_EQ(p, 0xDEADBEEFu) << x << "," << y;
        continue;
      }
      // Grey on black, with the top byte left 0.
      ASSERT_EQ(p & 0xFF000000u, 0u);
      ASSERT_EQ(p, (p & 0xFF) * 0x010101u);
      if (p == 0) continue;
      ++inked;
      EXPECT_TRUE(x >= 10 && x < 10 + box.width && y >= 5 && y < 5 + box.height) << x << "," << y;
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(SystemFont, BoldIsWiderAndHeavier) {
  std::u16string text = u"Hello World";
  os::SystemFont* regular = font("Arial", -20, 400);
  os::SystemFont* bold = font("Arial", -20, 700);
  EXPECT_GT(widthOf(bold, text), widthOf(regular, text));
  Canvas a, b;
  a.draw(regular, text, 2, 2);
  b.draw(bold, text, 2, 2);
  EXPECT_GT(b.ink(), a.ink() * 5 / 4);
}

TEST(SystemFont, QualityDecidesAntialiasing) {
  auto levels = [](os::FontQuality quality) {
    Canvas canvas;
    canvas.draw(font("Times New Roman", -18, 400, quality), u"Quality", 2, 2);
    std::vector<bool> seen(256);
    for (uint32_t p : canvas.pixels) seen[p & 0xFF] = true;
    return int(std::count(seen.begin(), seen.end(), true));
  };
  EXPECT_EQ(levels(os::FontQuality::Default), 2);  // black and the text colour only
  EXPECT_GT(levels(os::FontQuality::Antialiased), 10);
  EXPECT_GT(levels(os::FontQuality::ClearType), 10);
}

TEST(SystemFont, UnknownFaceAndMissingCharactersFallBack) {
  os::SystemFont* f = font("No Such Face Anywhere", -16);
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->familyName().empty());
  EXPECT_GT(widthOf(f, u"abc"), 0);

  // The snowman is not in Liberation Sans but fontconfig has a face for it.
  os::SystemFont* arial = font("Arial", -16);
  EXPECT_NE(arial->familyFor(U'\u2603'), arial->familyName());
  EXPECT_FALSE(arial->familyFor(U'\u2603').empty());
  EXPECT_EQ(arial->familyFor(U'A'), arial->familyName());
  Canvas canvas;
  canvas.draw(arial, u"\u2603", 2, 2);
  EXPECT_GT(canvas.ink(), 0);
  // A lone surrogate draws the missing-glyph box and still advances.
  EXPECT_EQ(arial->familyFor(0xD800), "");
  EXPECT_GT(widthOf(arial, u"\xD800"), 0);
}

TEST(SystemFont, LongTextIsClippedToTheBitmap) {
  os::SystemFont* f = font("Arial", -60);
  std::u16string text(200, u'W');
  ASSERT_GT(widthOf(f, text), kWidth);
  Canvas canvas;
  // Positions and a clip reaching past every edge: ASan checks the writes.
  auto lastColumnInk = [&canvas] {
    uint32_t ink = 0;
    for (int y = 0; y < kHeight; ++y) ink |= canvas.at(kWidth - 1, y);
    return ink;
  };
  canvas.draw(f, text, -37, -20, os::PixelRect{-100, -100, 2000, 2000});
  EXPECT_NE(lastColumnInk(), 0u);
  canvas.draw(f, text, 500, 50, os::PixelRect{0, 0, kWidth, kHeight});
  canvas.draw(f, text, 0, 0, os::PixelRect{900, 0, 1000, 80});  // entirely outside: nothing
}

}  // namespace
