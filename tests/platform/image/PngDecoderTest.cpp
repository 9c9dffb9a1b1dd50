// The PNG decoder against ImageMagick: a file of every colour type and bit
// depth the decoder accepts, written by `convert`, decoded by us in each
// output mode and compared exactly with ImageMagick's decoding.
#include <gtest/gtest.h>
#include <gc.h>
#include <zlib.h>

#include "platform/image/ImageDecoder.h"
#include "tests/platform/image/DecoderTestSupport.h"

using namespace decoder_test;

namespace {

constexpr int width = 19, height = 13;

class PngDecoderTest : public testing::Test {
protected:
  void SetUp() override { rt_image_Image::forceDisplayDepth(32); }

  std::vector<uint8_t> make(const std::string& args, const std::string& name) {
    EXPECT_TRUE(run(magick() + " -seed 4 -size 19x13 plasma:fractal -depth 8 " + args + " " + dir.file(name))) << args;
    return readBytes(dir.file(name));
  }

  std::vector<uint32_t> magickPixels(const std::string& name) {
    std::string out = dir.file(name + ".rgba");
    EXPECT_TRUE(run(magick() + " " + dir.file(name) + " -depth 8 rgba:" + out));
    return rgbaToArgb(readBytes(out));
  }

  static rt_image_Image* decode(const std::vector<uint8_t>& bytes, bool intPixels = false) {
    return rt_image_ImageDecoder::decodePNG(toArray(bytes), 0, intPixels, nullptr, 0);
  }

  static int mismatches(rt_image_Image* image, const std::vector<uint32_t>& expected) {
    int count = 0;
    for (int y = 0; y < image->height; y++)
      for (int x = 0; x < image->width; x++)
        if (pixelAt(image, x, y) != expected[size_t(y) * size_t(image->width) + size_t(x)]) count++;
    return count;
  }

  TempDir dir;
};

struct TypeCase {
  int colourType, bitDepth;
  std::string args;
};

const std::string alphaRamp = "\\( -size 19x13 gradient:white-black \\) -alpha off -compose CopyOpacity -composite ";

TEST_F(PngDecoderTest, MatchesImageMagickForEveryColourTypeAndDepth) {
  const TypeCase cases[] = {
      {0, 1, "-colorspace Gray -depth 1 -define png:color-type=0 -define png:bit-depth=1"},
      {0, 2, "-colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2"},
      {0, 4, "-colorspace Gray -depth 4 -define png:color-type=0 -define png:bit-depth=4"},
      {0, 8, "-colorspace Gray -define png:color-type=0 -define png:bit-depth=8"},
      {3, 1, "+dither -colors 2 -type Palette -define png:exclude-chunks=bKGD"},
      {3, 2, "+dither -colors 4 -type Palette -define png:exclude-chunks=bKGD"},
      {3, 4, "+dither -colors 16 -type Palette -define png:exclude-chunks=bKGD"},
      {3, 8, "-colors 200 -type Palette -define png:exclude-chunks=bKGD"},
      {2, 8, "-define png:color-type=2"},
      {4, 8, "-colorspace Gray " + alphaRamp + "-depth 8 -define png:color-type=4"},
      {6, 8, alphaRamp + "-depth 8 -define png:color-type=6"},
  };
  int n = 0;
  for (const TypeCase& c : cases) {
    std::string name = "type" + std::to_string(n++) + ".png";
    std::vector<uint8_t> png = make(c.args, name);
    ASSERT_GT(png.size(), 26u);
    ASSERT_EQ(png[24], c.bitDepth) << c.args;
    ASSERT_EQ(png[25], c.colourType) << c.args;
    std::vector<uint32_t> expected = magickPixels(name);
    rt_image_Image* argb = decode(png, true);
    ASSERT_NE(argb->pixels, nullptr);
    EXPECT_EQ(mismatches(argb, expected), 0) << "ARGB output, type " << c.colourType << " depth " << c.bitDepth;
    bool hasAlpha = c.colourType == 4 || c.colourType == 6;
    EXPECT_EQ(argb->transparency, hasAlpha ? rt_image_Image::alphaTransparency : 0);
    rt_image_Image* image = decode(png);
    if (hasAlpha || c.colourType == 2) {
      EXPECT_NE(image->pixels, nullptr) << "more than 8 bits per pixel give ARGB";
    } else {
      ASSERT_NE(image->indices, nullptr);
      EXPECT_EQ(mismatches(image, expected), 0) << "indexed output, type " << c.colourType << " depth " << c.bitDepth;
      EXPECT_EQ(image->transparency, 0);
    }
  }
}

TEST_F(PngDecoderTest, TwoBitGreyHasFourLevels) {
  std::vector<uint8_t> png = make("-colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2", "g2.png");
  rt_image_Image* image = decode(png);
  ASSERT_NE(image->indices, nullptr);
  EXPECT_EQ(image->palette, rt_image_Image::greyPalette);
  for (jbyte v : *image->indices) {
    int level = uint8_t(v);
    EXPECT_TRUE(level == 0 || level == 85 || level == 170 || level == 255) << level;
  }
}

// Inserts a chunk after the first chunk of the given type.
std::vector<uint8_t> withChunkAfter(std::vector<uint8_t> png, const char* after, const char* type,
                                    const std::vector<uint8_t>& body) {
  size_t p = 8;
  while (p + 8 <= png.size()) {
    size_t length = size_t(png[p]) << 24 | size_t(png[p + 1]) << 16 | size_t(png[p + 2]) << 8 | png[p + 3];
    bool match = std::memcmp(png.data() + p + 4, after, 4) == 0;
    p += 12 + length;
    if (match) break;
  }
  std::vector<uint8_t> chunk = {uint8_t(body.size() >> 24), uint8_t(body.size() >> 16), uint8_t(body.size() >> 8),
                                uint8_t(body.size())};
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  uint32_t crc = uint32_t(crc32(0, chunk.data() + 4, uInt(chunk.size() - 4)));
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(crc >> shift));
  png.insert(png.begin() + long(p), chunk.begin(), chunk.end());
  return png;
}

TEST_F(PngDecoderTest, OneByteTransparencyNamesTheTransparentPaletteEntry) {
  std::vector<uint8_t> plain = make("+dither -colors 16 -type Palette -define png:exclude-chunks=bKGD", "p4.png");
  std::vector<uint32_t> colours = magickPixels("p4.png");
  rt_image_Image* original = decode(plain);
  std::vector<uint8_t> png = withChunkAfter(plain, "PLTE", "tRNS", {5});

  rt_image_Image* indexed = decode(png);
  EXPECT_EQ(indexed->transparency, rt_image_Image::oneBitTransparency);
  EXPECT_EQ(indexed->palette->data[0], 0);
  EXPECT_EQ(indexed->palette->data[5], original->palette->data[0]);
  rt_image_Image* argb = decode(png, true);
  EXPECT_EQ(argb->transparency, rt_image_Image::oneBitTransparency);
  int entryFive = 0;
  for (jint i = 0; i < width * height; i++) {
    int was = uint8_t(original->indices->data[i]);
    int now = uint8_t(indexed->indices->data[i]);
    EXPECT_EQ(now, was == 5 ? 0 : was == 0 ? 5 : was);
    EXPECT_EQ(uint32_t(argb->pixels->data[i]), was == 5 ? 0u : colours[size_t(i)]);
    entryFive += was == 5;
  }
  EXPECT_GT(entryFive, 0) << "the picture should use entry 5";
}

TEST_F(PngDecoderTest, MaskModeAndsLevelsIntoTheAlphaOfTheTarget) {
  std::vector<uint8_t> mask = make("-colorspace Gray -define png:color-type=0 -define png:bit-depth=8", "mask.png");
  std::vector<uint32_t> levels = magickPixels("mask.png");
  const jint scan = 30, rows = 20;
  jintArray* target = jNewArray<jint>(scan * rows);
  for (jint i = 0; i < target->length; i++) target->data[i] = jint(0xFF000000u | (uint32_t(i * 7919) & 0xFFFFFF));
  rt_image_Image* view = rt_image_ImageDecoder::decodePNG(toArray(mask), 0, false, target, scan);
  EXPECT_EQ(view->pixels, target);
  EXPECT_EQ(view->scan, scan);
  EXPECT_EQ(view->width, width);
  EXPECT_EQ(view->height, height);
  for (jint y = 0; y < rows; y++) {
    for (jint x = 0; x < scan; x++) {
      jint i = y * scan + x;
      uint32_t colour = uint32_t(i * 7919) & 0xFFFFFF;
      uint32_t alpha = x < width && y < height ? levels[size_t(y * width + x)] & 0xFF : 0xFF;
      EXPECT_EQ(uint32_t(target->data[i]), alpha << 24 | colour) << x << "," << y;
    }
  }
  jintArray* small = jNewArray<jint>(width * height - 1);
  expectFormatError([&] { rt_image_ImageDecoder::decodePNG(toArray(mask), 0, false, small, width); },
                    "mask larger than its image");
  expectFormatError([&] { rt_image_ImageDecoder::decodePNG(toArray(mask), 0, false, target, width - 1); },
                    "mask wider than the scan");
}

TEST_F(PngDecoderTest, MaskWithMoreThanEightBitsPerPixelDecodesIntoANewImage) {
  std::vector<uint8_t> png = make("-define png:color-type=2", "rgbmask.png");
  jintArray* target = jNewArray<jint>(width * height);
  rt_image_Image* image = rt_image_ImageDecoder::decodePNG(toArray(png), 0, false, target, width);
  EXPECT_NE(image->pixels, target);
  EXPECT_EQ(mismatches(image, magickPixels("rgbmask.png")), 0);
}

TEST_F(PngDecoderTest, RejectsUnsupportedAndMalformedFiles) {
  std::vector<uint8_t> interlaced = make("-interlace PNG", "interlaced.png");
  ASSERT_EQ(interlaced[28], 1);
  expectFormatError([&] { decode(interlaced); }, "interlaced");
  std::vector<uint8_t> deep = make("-depth 16 -define png:bit-depth=16", "deep.png");
  ASSERT_EQ(deep[24], 16);
  expectFormatError([&] { decode(deep); }, "16-bit");

  std::vector<uint8_t> good = make("-define png:color-type=2", "good.png");
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
    return b;
  };
  expectFormatError([&] { decode(patched(16, {0, 1, 0, 0, 0, 1, 0, 0})); }, "width * height overflows");
  expectFormatError([&] { decode(patched(16, {0x80, 0, 0, 0})); }, "negative width");
  expectFormatError([&] { decode(patched(25, {5})); }, "colour type 5");
  expectFormatError([&] { decode(patched(24, {3})); }, "bit depth 3");
  expectFormatError([&] { decode(patched(12, {'I', 'D', 'A', 'T'})); }, "IHDR not first");
  // More rows than the image data holds.
  expectFormatError([&] { decode(patched(20, {0, 0, 0, 200})); }, "image data ends early");
}

// A PNG of the header fields and the given zlib stream as one IDAT.
std::vector<uint8_t> pngOf(uint32_t w, uint32_t h, uint8_t depth, uint8_t colourType,
                           const std::vector<uint8_t>& zlibStream) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(v >> shift));
  };
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    put32(uint32_t(body.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    put32(uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
  };
  chunk("IHDR", {uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w), uint8_t(h >> 24),
                 uint8_t(h >> 16), uint8_t(h >> 8), uint8_t(h), depth, colourType, 0, 0, 0});
  chunk("IDAT", zlibStream);
  chunk("IEND", {});
  return png;
}

std::vector<uint8_t> zlibOf(size_t zeros) {
  std::vector<uint8_t> raw(zeros, 0);
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), uLong(raw.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

// A few bytes that claim a huge picture fail before the picture is made:
// the image data could never inflate to it, or ends before a row is whole.
TEST_F(PngDecoderTest, ATinyFileClaimingAHugePictureFailsWithoutMakingIt) {
  size_t heapBefore = GC_get_heap_size();
  expectFormatError([&] { decode(pngOf(8192, 8192, 8, 6, zlibOf(1)), true); }, "8192 x 8192 in 74 bytes");
  expectFormatError([&] { decode(pngOf(8192, 8192, 8, 6, zlibOf(8192 * 4 + 1)), true); },
                    "8192 x 8192, one row of data");
  // Enough bytes that deflate could fill the picture, but the stream ends
  // inside the first row (the rest is padding).
  std::vector<uint8_t> broken = zlibOf(1000);
  broken.resize(270000, 0);
  expectFormatError([&] { decode(pngOf(8192, 8192, 8, 6, broken), true); }, "8192 x 8192, part of a row and padding");
  expectFormatError([&] { decode(pngOf(8192, 8192, 8, 0, broken), false); }, "8192 x 8192 grey, part of a row and padding");
  EXPECT_LT(GC_get_heap_size() - heapBefore, size_t(64) << 20);

  // zlib's densest stream still fits within deflate's ceiling.
  rt_image_Image* zeros = decode(pngOf(4096, 2048, 8, 0, zlibOf(size_t(4097) * 2048)));
  EXPECT_EQ(zeros->width, 4096);
  EXPECT_EQ(pixelAt(zeros, 4095, 2047), 0xFF000000u);
}

TEST_F(PngDecoderTest, DecodesFromAnOffset) {
  std::vector<uint8_t> png = make("-define png:color-type=6 " + alphaRamp, "offset.png");
  std::vector<uint8_t> padded(3, 0x77);
  padded.resize(3 + png.size());
  std::copy(png.begin(), png.end(), padded.begin() + 3);
  rt_image_Image* image = rt_image_ImageDecoder::decodePNG(toArray(padded), 3, false, nullptr, 0);
  EXPECT_EQ(mismatches(image, magickPixels("offset.png")), 0);
}

TEST_F(PngDecoderTest, SurvivesTruncationAndDamage) {
  for (const char* args : {"+dither -colors 4 -type Palette -define png:exclude-chunks=bKGD",
                           "-define png:color-type=6 -define png:compression-level=0"}) {
    std::vector<uint8_t> good = make(args, "damage.png");
    for (size_t cut = 0; cut < good.size(); cut++) {
      std::vector<uint8_t> prefix(good.begin(), good.begin() + long(cut));
      try {
        decode(prefix);
      } catch (java_lang_RuntimeException*) {
      } catch (java_util_zip_DataFormatException*) {
      }
    }
    uint32_t seed = 7;
    for (int round = 0; round < 2000; round++) {
      std::vector<uint8_t> bad = good;
      for (int hits = 0; hits < 1 + round % 4; hits++) {
        seed = seed * 1103515245u + 12345u;
        bad[(seed >> 8) % bad.size()] = uint8_t(seed >> 20);
      }
      try {
        decode(bad, round & 1);
      } catch (java_lang_RuntimeException*) {
      } catch (java_util_zip_DataFormatException*) {
      }
    }
  }
}

}  // namespace
