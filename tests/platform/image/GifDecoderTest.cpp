// The GIF decoder against ImageMagick: files written by `convert`, our
// sheet's frames compared with ImageMagick's own decoding of the same file.
// Damaged LZW streams come from a small code writer here.
#include <gtest/gtest.h>

#include "platform/image/ImageDecoder.h"
#include "tests/platform/image/DecoderTestSupport.h"

using namespace decoder_test;

namespace {

class GifDecoderTest : public testing::Test {
protected:
  void SetUp() override { rt_image_Image::forceDisplayDepth(32); }

  // Runs ImageMagick with the arguments, writing name; returns its bytes.
  std::vector<uint8_t> make(const std::string& args, const std::string& name) {
    EXPECT_TRUE(run(magick() + " " + args + " " + dir.file(name))) << args;
    return readBytes(dir.file(name));
  }

  // ImageMagick's decoding of every frame (coalesced: each frame drawn over
  // what its predecessors left, as full screens), or of one frame by itself.
  std::vector<uint32_t> magickPixels(const std::string& name, const std::string& options) {
    std::string out = dir.file("decoded" + std::to_string(outputs++) + ".rgba");
    EXPECT_TRUE(run(magick() + " " + dir.file(name) + " " + options + " -depth 8 rgba:" + out));
    return rgbaToArgb(readBytes(out));
  }

  static rt_image_Image* decode(const std::vector<uint8_t>& bytes) {
    return rt_image_ImageDecoder::decodeGIF(toArray(bytes), 0, jint(bytes.size()));
  }

  // Transparent pixels compare equal whatever colour they carry.
  static uint32_t normalised(uint32_t argb) { return (argb >> 24) == 0 ? 0 : argb; }

  // Frame j of the sheet against pixels[start ..] of a W x H picture.
  static void expectFrame(rt_image_Image* image, int j, const std::vector<uint32_t>& pixels, size_t start) {
    if (image->flags & rt_image_Image::animatedFlag) image->setFrame(j);
    int mismatches = 0;
    for (int y = 0; y < image->height; y++)
      for (int x = 0; x < image->width; x++)
        if (normalised(pixelAt(image, x, y)) != normalised(pixels[start + size_t(y) * size_t(image->width) + size_t(x)]))
          mismatches++;
    EXPECT_EQ(mismatches, 0) << "frame " << j;
  }

  TempDir dir;
  int outputs = 0;
};

// The packed byte of the first image descriptor.
uint8_t firstDescriptorFlags(const std::vector<uint8_t>& gif) {
  size_t p = 13 + ((gif[10] & 0x80) ? 3 * (size_t(2) << (gif[10] & 7)) : 0);
  while (p < gif.size() && gif[p] == 0x21) {
    p += 2;
    while (p < gif.size() && gif[p] != 0) p += 1 + gif[p];
    p++;
  }
  return p + 9 < gif.size() ? gif[p + 9] : 0;
}

// The file without its looping application extension.
std::vector<uint8_t> withoutLooping(std::vector<uint8_t> gif) {
  const std::string id = "NETSCAPE2.0";
  for (size_t p = 0; p + 19 <= gif.size(); p++) {
    if (gif[p] == 0x21 && gif[p + 1] == 0xFF && std::equal(id.begin(), id.end(), gif.begin() + long(p + 3))) {
      gif.erase(gif.begin() + long(p), gif.begin() + long(p + 19));
      break;
    }
  }
  return gif;
}

TEST_F(GifDecoderTest, StacksAnimationFramesIntoOneSheet) {
  std::vector<uint8_t> gif = make("-delay 7 -size 24x16 xc:red gradient:blue-yellow -seed 3 plasma:fractal +map", "anim.gif");
  std::vector<uint32_t> frames = magickPixels("anim.gif", "-coalesce");
  rt_image_Image* image = decode(gif);
  ASSERT_NE(image->indices, nullptr);
  EXPECT_EQ(image->indices->length, 24 * 16 * 3);
  EXPECT_EQ(image->width, 24);
  EXPECT_EQ(image->height, 16);
  ASSERT_NE(image->frameTable, nullptr);
  ASSERT_EQ(image->frameTable->length, 3);
  for (jint j = 0; j < 3; j++) {
    EXPECT_EQ(image->frameTable->data[j], 70 | j << 20);
    expectFrame(image, j, frames, size_t(j) * 24 * 16);
  }
  EXPECT_EQ(image->totalDuration, 210) << "a looping extension makes the animation loop";
}

TEST_F(GifDecoderTest, WithoutLoopingExtensionHoldsTheLastFrame) {
  std::vector<uint8_t> gif = withoutLooping(make("-delay 7 -size 8x8 xc:red xc:blue", "once.gif"));
  rt_image_Image* image = decode(gif);
  ASSERT_NE(image->frameTable, nullptr);
  EXPECT_EQ(image->frameTable->data[1] & 0xFFF, 0);
  EXPECT_EQ(image->totalDuration, -70);
}

TEST_F(GifDecoderTest, LimitsFrameDelays) {
  std::vector<uint8_t> gif = make("-size 8x8 -delay 0 xc:red -delay 500 xc:blue -delay 3 xc:green", "delays.gif");
  rt_image_Image* image = decode(gif);
  ASSERT_NE(image->frameTable, nullptr);
  EXPECT_EQ(image->frameTable->data[0] & 0xFFF, 1);
  EXPECT_EQ(image->frameTable->data[1] & 0xFFF, 4095);
  EXPECT_EQ(image->frameTable->data[2] & 0xFFF, 30);
}

TEST_F(GifDecoderTest, PartialFrameShowsThePreviousFrameAroundIt) {
  std::vector<uint8_t> gif = make("-size 20x20 xc:blue -page +3+4 -size 5x5 xc:yellow +map", "corner.gif");
  std::vector<uint32_t> frames = magickPixels("corner.gif", "-coalesce");
  rt_image_Image* image = decode(gif);
  ASSERT_EQ(image->height, 20);
  expectFrame(image, 0, frames, 0);
  expectFrame(image, 1, frames, 400);
}

TEST_F(GifDecoderTest, RestoreToPreviousCopiesTheFrameBeforeThePrevious) {
  std::vector<uint8_t> gif = make(
      "-size 12x12 xc:red -dispose Previous -page +2+2 -size 4x4 xc:green "
      "-dispose None -page +6+6 -size 3x3 xc:blue +map",
      "previous.gif");
  std::vector<uint32_t> frames = magickPixels("previous.gif", "-coalesce");
  rt_image_Image* image = decode(gif);
  for (int j = 0; j < 3; j++) expectFrame(image, j, frames, size_t(j) * 144);
}

TEST_F(GifDecoderTest, RestoreToBackgroundFillsThePreviousRectangleWithTheBackgroundIndex) {
  std::vector<uint8_t> gif = make(
      "-size 12x12 xc:red -dispose Background -page +2+2 -size 4x4 xc:green "
      "-dispose None -page +8+8 -size 2x2 xc:blue +map",
      "background.gif");
  rt_image_Image* image = decode(gif);
  jint backgroundIndex = gif[11];
  image->setFrame(2);
  jint origin = image->offset;
  auto indexAt = [&](int x, int y) { return jint(uint8_t(image->indices->data[origin + y * 12 + x])); };
  EXPECT_EQ(indexAt(3, 3), backgroundIndex) << "frame 1's rectangle is cleared";
  EXPECT_EQ(indexAt(8, 8), indexAt(9, 9)) << "frame 2's own pixels";
  EXPECT_NE(indexAt(8, 8), backgroundIndex);
}

TEST_F(GifDecoderTest, DecodesInterlacedFrames) {
  std::vector<uint8_t> gif = make("-seed 5 -size 37x29 plasma:fractal -interlace GIF", "interlaced.gif");
  ASSERT_NE(firstDescriptorFlags(gif) & 0x40, 0) << "ImageMagick wrote no interlaced frame";
  rt_image_Image* image = decode(gif);
  expectFrame(image, 0, magickPixels("interlaced.gif", ""), 0);
}

TEST_F(GifDecoderTest, TransparentIndexBecomesZero) {
  std::vector<uint8_t> gif = make("-size 20x10 xc:none -fill red -draw 'rectangle 2,2 10,7' -fill blue "
                                  "-draw 'rectangle 12,1 18,8'",
                                  "transparent.gif");
  rt_image_Image* image = decode(gif);
  EXPECT_EQ(image->transparency, rt_image_Image::oneBitTransparency);
  EXPECT_EQ(image->palette->data[0], 0);
  std::vector<uint32_t> expected = magickPixels("transparent.gif", "");
  expectFrame(image, 0, expected, 0);
  EXPECT_EQ(image->indices->data[0], 0);
}

// Later frames show their own transparent pixels, not the frame below.
TEST_F(GifDecoderTest, TransparentPixelsOfLaterFramesStayTransparent) {
  std::vector<uint8_t> gif = make("-size 10x10 xc:red \\( -size 10x10 xc:none -fill blue -draw 'rectangle 0,0 4,9' \\) "
                                  "-loop 0",
                                  "layers.gif");
  rt_image_Image* image = decode(gif);
  std::vector<uint32_t> second = magickPixels("layers.gif[1]", "");
  expectFrame(image, 1, second, 0);
  image->setFrame(1);
  EXPECT_EQ(pixelAt(image, 8, 5) >> 24, 0u);
}

// A GIF of one 4x1 frame, 2-colour palette, whose LZW data is the given
// codes of the given sizes (least significant bit first).
std::vector<uint8_t> gifWithCodes(int minimumCodeSize, const std::vector<std::pair<int, int>>& codes) {
  std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
  std::vector<uint8_t> descriptor = {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, uint8_t(minimumCodeSize)};
  g.insert(g.end(), descriptor.begin(), descriptor.end());
  std::vector<uint8_t> packed;
  uint32_t buffer = 0;
  int count = 0;
  for (auto [code, bits] : codes) {
    buffer |= uint32_t(code) << count;
    count += bits;
    while (count >= 8) {
      packed.push_back(uint8_t(buffer));
      buffer >>= 8;
      count -= 8;
    }
  }
  if (count > 0) packed.push_back(uint8_t(buffer));
  g.push_back(uint8_t(packed.size()));
  g.insert(g.end(), packed.begin(), packed.end());
  g.push_back(0);
  g.push_back(0x3B);
  return g;
}

TEST_F(GifDecoderTest, DecodesAStringNotYetInTheTable) {
  // clear, 1, then code 6 (the entry being made: "1" + "1"), end.
  rt_image_Image* image = decode(gifWithCodes(2, {{4, 3}, {1, 3}, {6, 3}, {0, 3}, {5, 3}}));
  EXPECT_EQ(std::vector<jbyte>(image->indices->data, image->indices->data + 4), (std::vector<jbyte>{1, 1, 1, 0}));
}

TEST_F(GifDecoderTest, RejectsBadLzwCodes) {
  expectFormatError([] { decode(gifWithCodes(2, {{4, 3}, {6, 3}, {5, 3}})); }, "first code after a clear is no root");
  expectFormatError([] { decode(gifWithCodes(2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}})); }, "code past the next free one");
  expectFormatError([] { decode(gifWithCodes(12, {{4, 3}})); }, "minimum code size 12");
}

TEST_F(GifDecoderTest, RejectsMalformedStructure) {
  std::vector<uint8_t> good = gifWithCodes(2, {{4, 3}, {1, 3}, {1, 3}, {0, 3}, {0, 4}, {5, 4}});
  EXPECT_NO_THROW(decode(good));
  std::vector<uint8_t> wide = good;
  wide[19 + 5] = 5;  // frame width 5 on a 4-pixel screen
  expectFormatError([&] { decode(wide); }, "frame outside the screen");
  std::vector<uint8_t> noFrames = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 1, 0, 0, 0, 0, 0x3B};
  expectFormatError([&] { decode(noFrames); }, "no frame");
  std::vector<uint8_t> noTrailer(good.begin(), good.end() - 1);
  expectFormatError([&] { decode(noTrailer); }, "no trailer");

  std::vector<uint8_t> twoFrames = make("-size 12x12 xc:red -dispose Previous -page +2+2 -size 4x4 xc:green", "prev2.gif");
  // Make the first frame's disposal "restore to previous" too: the second
  // frame (which does not cover the screen) has no frame before the previous.
  for (size_t p = 0; p + 3 < twoFrames.size(); p++) {
    if (twoFrames[p] == 0x21 && twoFrames[p + 1] == 0xF9 && twoFrames[p + 2] == 4) {
      twoFrames[p + 3] = uint8_t((twoFrames[p + 3] & ~0x1C) | 3 << 2);
      break;
    }
  }
  expectFormatError([&] { decode(twoFrames); }, "restore to previous before frame 2");
}

TEST_F(GifDecoderTest, SurvivesTruncationAndDamage) {
  std::vector<uint8_t> good = make("-delay 5 -seed 2 -size 17x11 plasma:fractal -page +3+2 -size 6x5 xc:green "
                                   "-interlace GIF -loop 0",
                                   "damage.gif");
  for (size_t cut = 0; cut < good.size(); cut++) {
    std::vector<uint8_t> prefix(good.begin(), good.begin() + long(cut));
    try {
      decode(prefix);
    } catch (java_lang_RuntimeException*) {
    }
  }
  uint32_t seed = 99;
  for (int round = 0; round < 3000; round++) {
    std::vector<uint8_t> bad = good;
    for (int hits = 0; hits < 1 + round % 4; hits++) {
      seed = seed * 1103515245u + 12345u;
      bad[(seed >> 8) % bad.size()] = uint8_t(seed >> 20);
    }
    try {
      decode(bad);
    } catch (java_lang_RuntimeException*) {
    }
  }
}

}  // namespace
