// The JPEG decoder against libjpeg-turbo: files made by cjpeg (and jpegtran)
// from pictures ImageMagick synthesises, decoded by us and by
// `djpeg -dct int -nosmooth` (plain chroma repetition, as ours), compared
// channel by channel.
#include <gc.h>
#include <gtest/gtest.h>

#include "platform/image/ImageDecoder.h"
#include "tests/platform/image/DecoderTestSupport.h"

using namespace decoder_test;

namespace {

// Our transform rounds after each pass and converts colour in quarter
// units; libjpeg's keeps more precision, so samples may differ slightly
// (by up to 1 in grey, 4 in colour on these pictures).
constexpr int tolerance = 5;
constexpr int greyTolerance = 2;

class JpegDecoderTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    rt_image_Image::forceDisplayDepth(32);
    dir = new TempDir();
    // Texture in every frequency band: a seeded plasma with a sharp swirl.
    for (const char* size : {"801x601", "64x48", "17x9"}) {
      std::string name = std::string("source-") + size + ".ppm";
      ASSERT_TRUE(run(magick() + " -seed 7 -size " + size + " plasma:fractal -swirl 120 " +
                      dir->file(name)))
          << "ImageMagick could not make the source picture";
    }
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }

  static std::string source(const std::string& size) { return dir->file("source-" + size + ".ppm"); }

  // cjpeg with the options into name; returns the file's bytes.
  static std::vector<uint8_t> encode(const std::string& options, const std::string& size,
                                     const std::string& name) {
    EXPECT_TRUE(run("cjpeg " + options + " -outfile " + dir->file(name) + " " + source(size)))
        << "cjpeg " << options;
    return readBytes(dir->file(name));
  }

  static Picture reference(const std::string& name) {
    Picture p;
    EXPECT_TRUE(run("djpeg -dct int -nosmooth -outfile " + dir->file(name + ".pnm") + " " + dir->file(name)));
    EXPECT_TRUE(readPnm(dir->file(name + ".pnm"), p));
    return p;
  }

  static rt_image_Image* decode(const std::vector<uint8_t>& bytes) {
    return rt_image_ImageDecoder::decodeJPEG(toArray(bytes), 0, jint(bytes.size()));
  }

  static TempDir* dir;
};

TempDir* JpegDecoderTest::dir = nullptr;

struct EncodingCase {
  const char* options;
  const char* size;
};

TEST_F(JpegDecoderTest, MatchesLibjpegForEveryEncoding) {
  const EncodingCase cases[] = {
      {"-baseline", "801x601"},
      {"-sample 1x1", "801x601"},
      {"-sample 2x1", "801x601"},
      {"-sample 1x2", "801x601"},
      {"-sample 2x2", "801x601"},
      {"-sample 2x2", "17x9"},
      {"-grayscale", "801x601"},
      {"-grayscale", "17x9"},
      {"-progressive", "801x601"},
      {"-progressive -sample 1x1", "801x601"},
      {"-progressive -sample 2x1", "64x48"},
      {"-progressive -sample 1x2", "64x48"},
      {"-progressive -grayscale", "801x601"},
      {"-progressive -sample 2x2", "17x9"},
      {"-restart 1", "801x601"},
      {"-restart 7B -sample 2x2", "801x601"},
      {"-restart 3B -grayscale", "64x48"},
      {"-restart 5B -progressive", "801x601"},
      {"-restart 2B -progressive -grayscale", "64x48"},
      {"-optimize -quality 95", "801x601"},
      {"-quality 10 -baseline -sample 2x2", "64x48"},
      {"-quality 100 -sample 1x1", "64x48"},
  };
  int n = 0;
  for (const EncodingCase& c : cases) {
    std::string name = "case" + std::to_string(n++) + ".jpg";
    std::vector<uint8_t> bytes = encode(c.options, c.size, name);
    Picture expected = reference(name);
    rt_image_Image* image = nullptr;
    try {
      image = decode(bytes);
    } catch (java_lang_Throwable* e) {
      ADD_FAILURE() << c.options << " " << c.size << ": " << e->getMessage()->toAnsi();
      continue;
    }
    ASSERT_EQ(image->width, expected.width) << c.options;
    ASSERT_EQ(image->height, expected.height) << c.options;
    EXPECT_EQ(image->transparency, 0);
    bool grey = std::string(c.options).find("-grayscale") != std::string::npos;
    EXPECT_LE(maxChannelDifference(image, expected), grey ? greyTolerance : tolerance) << c.options << " " << c.size;
  }
}

// A baseline scan per component keeps every block until EOI.
TEST_F(JpegDecoderTest, DecodesSequentialFilesWithOneScanPerComponent) {
  std::string script = dir->file("scans.txt");
  writeBytes(script, {'0', ';', '\n', '1', ';', '\n', '2', ';', '\n'});
  std::vector<uint8_t> bytes = encode("-sample 2x2 -scans " + script, "64x48", "sequential.jpg");
  Picture expected = reference("sequential.jpg");
  EXPECT_LE(maxChannelDifference(decode(bytes), expected), tolerance);
}

TEST_F(JpegDecoderTest, ProgressiveDecodesToTheSamePixelsAsItsBaselineEquivalent) {
  encode("-sample 2x2", "801x601", "plain.jpg");
  ASSERT_TRUE(run("jpegtran -progressive -outfile " + dir->file("transcoded.jpg") + " " + dir->file("plain.jpg")));
  rt_image_Image* baseline = decode(readBytes(dir->file("plain.jpg")));
  rt_image_Image* progressive = decode(readBytes(dir->file("transcoded.jpg")));
  ASSERT_EQ(baseline->pixels->length, progressive->pixels->length);
  EXPECT_EQ(0, std::memcmp(baseline->pixels->data, progressive->pixels->data,
                           size_t(baseline->pixels->length) * sizeof(jint)));
}

// Removes every segment with the given marker.
std::vector<uint8_t> withoutSegments(const std::vector<uint8_t>& jpeg, uint8_t marker) {
  std::vector<uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  size_t p = 2;
  while (p + 4 <= jpeg.size() && jpeg[p] == 0xFF && jpeg[p + 1] != 0xDA) {
    size_t len = size_t(jpeg[p + 2]) << 8 | jpeg[p + 3];
    if (jpeg[p + 1] != marker) out.insert(out.end(), jpeg.begin() + long(p), jpeg.begin() + long(p + 2 + len));
    p += 2 + len;
  }
  out.insert(out.end(), jpeg.begin() + long(p), jpeg.end());
  return out;
}

// cjpeg writes the standard's example Huffman tables unless it optimizes,
// and at quality 50 exactly its example quantization tables: without those
// segments the decoder must supply the same tables itself.
TEST_F(JpegDecoderTest, UsesDefaultTablesForTablesTheFileLacks) {
  std::vector<uint8_t> colour = encode("-quality 50 -sample 2x2", "64x48", "q50.jpg");
  std::vector<uint8_t> grey = encode("-quality 50 -grayscale", "64x48", "q50g.jpg");
  for (const auto& bytes : {colour, grey}) {
    rt_image_Image* full = decode(bytes);
    for (uint8_t marker : {uint8_t(0xC4), uint8_t(0xDB)}) {
      std::vector<uint8_t> stripped = withoutSegments(bytes, marker);
      ASSERT_LT(stripped.size(), bytes.size());
      rt_image_Image* image = decode(stripped);
      EXPECT_EQ(0, std::memcmp(full->pixels->data, image->pixels->data,
                               size_t(full->pixels->length) * sizeof(jint)))
          << "without marker " << int(marker);
    }
  }
}

TEST_F(JpegDecoderTest, NeedsNoEndMarkerAfterADirectlyDecodedScan) {
  std::vector<uint8_t> bytes = encode("-restart 2B", "64x48", "noeoi.jpg");
  Picture expected = reference("noeoi.jpg");
  bytes.resize(bytes.size() - 2);  // drops EOI
  EXPECT_LE(maxChannelDifference(decode(bytes), expected), tolerance);
}

TEST_F(JpegDecoderTest, RejectsUnsupportedFiles) {
  ASSERT_TRUE(run(magick() + " " + source("64x48") + " -colorspace CMYK " + dir->file("cmyk.jpg")));
  std::vector<uint8_t> cmyk = readBytes(dir->file("cmyk.jpg"));
  expectFormatError([&] { decode(cmyk); }, "CMYK");

  std::vector<uint8_t> twelveBit = encode("", "64x48", "twelve.jpg");
  for (size_t p = 2; p + 4 < twelveBit.size(); p++)
    if (twelveBit[p] == 0xFF && twelveBit[p + 1] == 0xC0) { twelveBit[p + 4] = 12; break; }
  expectFormatError([&] { decode(twelveBit); }, "12-bit");

  if (run("cjpeg -arithmetic -outfile " + dir->file("arith.jpg") + " " + source("64x48"))) {
    std::vector<uint8_t> arithmetic = readBytes(dir->file("arith.jpg"));
    expectFormatError([&] { decode(arithmetic); }, "arithmetic coding");
  }

  std::vector<uint8_t> wideTables = encode("-quality 5", "64x48", "q16.jpg");
  expectFormatError([&] { decode(wideTables); }, "16-bit quantization tables");

  std::vector<uint8_t> sampled = encode("-sample 2x2,2x1,1x1", "64x48", "chroma21.jpg");
  expectFormatError([&] { decode(sampled); }, "subsampled chroma component");
  std::vector<uint8_t> three = encode("-sample 3x1", "64x48", "luma31.jpg");
  expectFormatError([&] { decode(three); }, "luma 3x1");
}

// The offset of the first segment with the marker (0xFF, marker), or 0.
size_t findSegment(const std::vector<uint8_t>& bytes, uint8_t marker) {
  for (size_t p = 2; p + 1 < bytes.size(); p++)
    if (bytes[p] == 0xFF && bytes[p + 1] == marker) return p;
  return 0;
}

// cjpeg -rgb stores the samples untransformed and says so twice: an Adobe
// segment with transform 0 and the component identifiers 'R', 'G', 'B'.
// Either sign alone must be enough for the decoder to refuse the file,
// rather than convert RGB as if it were YCbCr.
TEST_F(JpegDecoderTest, RejectsRgbComponents) {
  std::vector<uint8_t> both = encode("-rgb", "64x48", "rgb.jpg");
  size_t adobe = findSegment(both, 0xEE), frame = findSegment(both, 0xC0), scan = findSegment(both, 0xDA);
  ASSERT_TRUE(adobe != 0 && frame != 0 && scan != 0) << "cjpeg -rgb wrote no Adobe segment";
  ASSERT_EQ(both[adobe + 4 + 11], 0) << "Adobe transform";
  ASSERT_EQ(std::string(both.begin() + long(frame) + 10, both.begin() + long(frame) + 11), "R");
  expectFormatError([&] { decode(both); }, "Adobe transform 0 and ids R, G, B");

  std::vector<uint8_t> idsOnly = both;
  size_t adobeLength = size_t(both[adobe + 2]) << 8 | both[adobe + 3];
  idsOnly.erase(idsOnly.begin() + long(adobe), idsOnly.begin() + long(adobe + 2 + adobeLength));
  expectFormatError([&] { decode(idsOnly); }, "ids R, G, B without an Adobe segment");

  std::vector<uint8_t> adobeOnly = both;
  for (int i = 0; i < 3; i++) {
    adobeOnly[frame + 10 + 3 * size_t(i)] = uint8_t(i + 1);
    adobeOnly[scan + 5 + 2 * size_t(i)] = uint8_t(i + 1);
  }
  expectFormatError([&] { decode(adobeOnly); }, "Adobe transform 0 with ids 1, 2, 3");

  // Transform 1 declares YCbCr whatever the identifiers, as libjpeg reads it.
  std::vector<uint8_t> declaredYcc = both;
  declaredYcc[adobe + 4 + 11] = 1;
  EXPECT_NO_THROW(decode(declaredYcc));
}

// A small file whose frame claims a huge picture fails before the picture
// (or a buffered file's coefficients) is made: its data could not code the
// first scan, at two bits a block at least (one in a progressive DC scan).
TEST_F(JpegDecoderTest, ASmallFileClaimingAHugePictureFailsWithoutMakingIt) {
  size_t heapBefore = GC_get_heap_size();
  for (const char* options : {"-sample 2x2", "-progressive", "-progressive -grayscale"}) {
    std::vector<uint8_t> bytes = encode(options, "17x9", "huge.jpg");
    size_t frame = findSegment(bytes, 0xC0);
    if (frame == 0) frame = findSegment(bytes, 0xC2);
    ASSERT_NE(frame, 0u) << options;
    for (size_t at : {frame + 5, frame + 7}) {  // height, width: 8192
      bytes[at] = 0x20;
      bytes[at + 1] = 0;
    }
    expectFormatError([&] { decode(bytes); }, std::string("8192 x 8192 from ") + options);
  }
  EXPECT_LT(GC_get_heap_size() - heapBefore, size_t(64) << 20);
}

// Every component's DC scan comes before its AC scans; a progressive file
// that begins with an AC scan is refused (its end-of-band runs could claim
// any number of blocks).
TEST_F(JpegDecoderTest, RejectsAProgressiveFileThatBeginsWithAnAcScan) {
  std::vector<uint8_t> bytes = encode("-progressive -grayscale", "17x9", "acfirst.jpg");
  size_t scan = findSegment(bytes, 0xDA);
  ASSERT_NE(scan, 0u);
  ASSERT_EQ(bytes[scan + 4], 1);  // one component
  bytes[scan + 7] = 1;            // Ss
  bytes[scan + 8] = 5;            // Se
  expectFormatError([&] { decode(bytes); }, "first scan AC");
}

TEST_F(JpegDecoderTest, RejectsARestartMarkerOutOfSequence) {
  std::vector<uint8_t> bytes = encode("-restart 1B", "64x48", "rst.jpg");
  size_t p = 0;
  for (p = 2; p + 1 < bytes.size(); p++)
    if (bytes[p] == 0xFF && bytes[p + 1] == 0xD1) break;
  ASSERT_LT(p + 1, bytes.size());
  bytes[p + 1] = 0xD3;
  expectFormatError([&] { decode(bytes); }, "RST3 where RST1 belongs");
}

TEST_F(JpegDecoderTest, RejectsMalformedHeaders) {
  std::vector<uint8_t> good = encode("-sample 2x2", "17x9", "small.jpg");
  auto patched = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  expectFormatError([&] { decode(patched(1, 0xD9)); }, "no SOI");
  expectFormatError([&] { decode(patched(2, 0x12)); }, "segment without 0xFF");
  expectFormatError([&] { decode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9}); }, "EOI before any scan");
  expectFormatError([&] { decode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0}); },
                    "scan before a frame");
  expectFormatError([&] { decode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xDD, 0x00, 0x05, 0, 1, 0}); },
                    "restart segment of the wrong length");
  expectFormatError([&] { decode(std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01}); },
                    "segment length below 2");
}

// Every prefix of a file, and deterministic byte damage, must end in the
// decoders' failure or in an image, never in a fault or a stray write (the
// sanitizer builds watch the latter).
TEST_F(JpegDecoderTest, SurvivesTruncationAndDamage) {
  for (const char* options : {"-sample 2x2 -restart 1B", "-progressive", "-grayscale"}) {
    std::vector<uint8_t> good = encode(options, "17x9", "damage.jpg");
    for (size_t cut = 0; cut < good.size(); cut++) {
      std::vector<uint8_t> prefix(good.begin(), good.begin() + long(cut));
      try {
        decode(prefix);
      } catch (java_lang_RuntimeException*) {
      }
    }
    uint32_t seed = 12345;
    for (int round = 0; round < 3000; round++) {
      std::vector<uint8_t> bad = good;
      for (int hits = 0; hits < 1 + round % 4; hits++) {
        seed = seed * 1103515245u + 12345u;
        bad[2 + (seed >> 8) % (bad.size() - 2)] = uint8_t(seed >> 20);
      }
      try {
        decode(bad);
      } catch (java_lang_RuntimeException*) {
      }
    }
  }
}

TEST_F(JpegDecoderTest, DecodesFromAnOffsetInsideALargerArray) {
  std::vector<uint8_t> bytes = encode("-grayscale", "17x9", "inner.jpg");
  std::vector<uint8_t> padded(bytes.size() + 12, 0x55);
  std::copy(bytes.begin(), bytes.end(), padded.begin() + 5);
  rt_image_Image* image = rt_image_ImageDecoder::decodeJPEG(toArray(padded), 5, jint(bytes.size()));
  EXPECT_LE(maxChannelDifference(image, reference("inner.jpg")), tolerance);
  expectFormatError([&] { rt_image_ImageDecoder::decodeJPEG(toArray(padded), 5, jint(padded.size())); },
                    "range past the array");
}

}  // namespace
