// The font tool's picture glyphs: the PNG reader against ImageMagick, the
// recipe's glyph lines, and a picture's place in the table and the sheet.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/fonttool/FontBuilder.h"
#include "tools/fonttool/PngReader.h"
#include "tools/fonttool/Recipe.h"

namespace fs = std::filesystem;
using namespace fonttool;

namespace {

const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Scratch {
public:
  Scratch() {
    char name[] = "/tmp/fonttool-test-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("no scratch folder");
    path_ = name;
  }
  ~Scratch() { fs::remove_all(path_); }
  std::string operator/(const std::string& file) const { return (fs::path(path_) / file).string(); }
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool haveConvert() { return system("convert -version >/dev/null 2>&1") == 0; }

// A w x h RGBA picture whose pixels all differ, with some clear and some
// half-clear ones.
Picture pattern(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.channels = 4;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint8_t a = x == 0 ? 0 : y == 1 ? 0x80 : 0xFF;
      p.pixels.insert(p.pixels.end(), {uint8_t(40 * x + 3), uint8_t(200 - 20 * y), uint8_t(x * y * 7), a});
    }
  return p;
}

}  // namespace

// ImageMagick writes the colour types and filters rsvg-convert and others
// use; the reader must give the RGBA that ImageMagick reads back.
TEST(PngReader, ReadsWhatImageMagickWritesAsImageMagickReadsIt) {
  if (!haveConvert()) GTEST_SKIP() << "no ImageMagick";
  Scratch dir;
  struct Case {
    const char* name;
    const char* options;
  } cases[] = {
      {"grey", "-colorspace Gray -alpha off -define png:color-type=0"},
      {"grey-alpha", "-colorspace Gray -define png:color-type=4"},
      {"rgb", "-alpha off -define png:color-type=2"},
      {"rgba", "-define png:color-type=6"},
      {"rgba-paeth", "-define png:color-type=6 -define png:compression-filter=4"},
      {"rgba-adaptive", "-define png:color-type=6 -define png:compression-filter=5"},
  };
  writeBytes(dir / "source.rgba", pattern(23, 9).pixels);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string png = dir / (std::string(c.name) + ".png"), raw = dir / (std::string(c.name) + ".raw");
    std::string make = "convert -size 23x9 -depth 8 rgba:" + (dir / "source.rgba") + " " + c.options +
                       " -define png:bit-depth=8 " + png + " && convert " + png + " -depth 8 rgba:" + raw;
    ASSERT_EQ(system(make.c_str()), 0) << make;
    Picture p = decodePng(fileBytes(png));
    EXPECT_EQ(p.width, 23);
    EXPECT_EQ(p.height, 9);
    EXPECT_EQ(p.pixels, fileBytes(raw));
  }
}

TEST(PngReader, RefusesWhatItCannotRead) {
  Picture p = pattern(4, 3);
  std::vector<uint8_t> good = encodePng(p);
  ASSERT_EQ(decodePng(good).pixels, p.pixels);

  std::vector<uint8_t> badCrc = good;
  badCrc[30] ^= 1;  // inside IHDR
  std::vector<uint8_t> truncated(good.begin(), good.end() - 20);
  std::vector<uint8_t> interlaced = good;
  interlaced[28] = 1;  // IHDR's interlace byte, and its checksum to match
  uint32_t crc = uint32_t(crc32(0, &interlaced[12], 17));
  for (int i = 0; i < 4; i++) interlaced[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
      {"bad checksum", badCrc},
      {"truncated", truncated},
      {"interlaced", interlaced},
  };
  for (const Case& c : cases) EXPECT_THROW(decodePng(c.bytes), std::runtime_error) << c.name;
}

TEST(Recipe, ReadsPictureGlyphs) {
  Recipe r = parseRecipe(
      "face = f.ttf\nsize = 17\nchars = 21-7E\nglyph 82 = boot.png\nglyph 80 = bomb.png advance 18 drop 3 left 2\n", "t");
  ASSERT_EQ(r.pictures.size(), 2u);
  EXPECT_EQ(r.pictures[0].code, 0x80u);  // in code order
  EXPECT_EQ(r.pictures[0].picture, "bomb.png");
  EXPECT_EQ(r.pictures[0].advance, 18);
  EXPECT_EQ(r.pictures[0].drop, 3);
  EXPECT_EQ(r.pictures[0].left, 2);
  EXPECT_EQ(r.pictures[1].code, 0x82u);
  EXPECT_EQ(r.pictures[1].advance, -1);
  EXPECT_EQ(r.pictures[1].drop, 0);
  EXPECT_EQ(r.pictures[1].left, 0);
}

TEST(Recipe, RefusesFaultyPictureGlyphs) {
  const std::string head = "face = f.ttf\nsize = 17\nchars = 21-7E\n";
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"glyph 41 = a.png", "t:4: the code is also one of the chars"},
      {"glyph 80 = a.png\nglyph 80 = b.png", "t:5: two pictures for one code"},
      {"glyph 80-81 = a.png", "t:4: a picture is the glyph of one code"},
      {"glyph = a.png", "t:4: expected glyph <code> = <picture>"},
      {"glyph 80 =", "t:4: wrong number of values"},
      {"glyph 80 = a.png advance", "t:4: wrong number of values"},
      {"glyph 80 = a.png width 3", "t:4: unknown picture setting: width"},
      {"glyph 80 = a.png advance 0", "t:4: out of range: 0"},
      {"glyph 80 = ../a.png", "t:4: a picture is a file name"},
      {"glyph EE10 = a.png", "t:4: U+EE00..U+EFFF are pen moves"},
  };
  for (const Case& c : cases) {
    try {
      parseRecipe(head + c.line + "\n", "t");
      ADD_FAILURE() << c.line << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}

class PictureGlyphFont : public ::testing::Test {
protected:
  void SetUp() override {
    if (access(kFace, R_OK) != 0) GTEST_SKIP() << "no DejaVu";
    writeBytes(dir / "mark.png", encodePng(picture));
  }

  BuiltFont build(const std::string& extra) {
    return buildFont(parseRecipe("face = x\nsize = 17\nchars = 41-43\n" + extra, "t"), kFace, dir.path());
  }

  // The sheet pixel of glyph cell n at picture pixel (x, y), for a picture
  // `left` pixels right of the pen and `drop` pixels below the baseline.
  const uint8_t* sheetPixel(const BuiltFont& f, int n, int x, int y, int drop, int left = 0) const {
    int cellW = f.sheet.width / f.table.columns;
    int glyphs = 0;
    for (uint8_t w : f.table.widths) glyphs += w != 0;
    int cellH = f.sheet.height / ((glyphs + f.table.columns - 1) / f.table.columns);
    int sx = n % f.table.columns * cellW + f.penInset + left + x;
    int sy = n / f.table.columns * cellH + f.table.ascent - picture.height + drop + y;
    return &f.sheet.pixels[(size_t(sy) * size_t(f.sheet.width) + size_t(sx)) * size_t(f.sheet.channels)];
  }

  Scratch dir;
  Picture picture = pattern(6, 9);
};

TEST_F(PictureGlyphFont, StandsOnTheBaselineInItsOwnColoursInAColourFont) {
  BuiltFont f = build("fill = #FFFFFF\noutline = 1 #000000\nshadow = 1 1 #00000080\nglyph 80 = mark.png drop 2 left 3\n");
  ASSERT_EQ(f.table.firstCode, 0x41);
  ASSERT_EQ(f.table.widths.size(), 0x80u - 0x41 + 1);
  EXPECT_EQ(f.table.widths[0x80 - 0x41] + f.table.spacing, 7);  // the picture's width and one
  for (int y = 0; y < picture.height; y++)
    for (int x = 0; x < picture.width; x++) {
      const uint8_t* want = &picture.pixels[(size_t(y) * 6 + size_t(x)) * 4];
      const uint8_t* got = sheetPixel(f, 3, x, y, 2, 3);  // after A, B and C
      std::vector<uint8_t> expected = want[3] == 0 ? std::vector<uint8_t>{0, 0, 0, 0}
                                                   : std::vector<uint8_t>(want, want + 4);
      EXPECT_EQ(std::vector<uint8_t>(got, got + 4), expected) << x << "," << y;
    }
  for (const KerningPair& k : f.table.kerning) EXPECT_NE(k.second, 0x80) << k.first;
}

TEST_F(PictureGlyphFont, IsItsAlphaShadedByLightnessInACoverageFont) {
  // white, black, half-clear white, clear red
  picture = {4, 1, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0xFF, 0, 0, 0}};
  writeBytes(dir / "mark.png", encodePng(picture));
  BuiltFont f = build("glyph 44 = mark.png advance 9\n");
  ASSERT_EQ(f.sheet.channels, 1);
  EXPECT_EQ(f.table.widths[0x44 - 0x41] + f.table.spacing, 9);
  const uint8_t expected[] = {255, 128, 128, 0};
  for (int x = 0; x < 4; x++) EXPECT_EQ(*sheetPixel(f, 3, x, 0, 0), expected[x]) << x;
}

TEST_F(PictureGlyphFont, FailsWhenThePictureIsMissingOrDoesNotFitTheLine) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"glyph 80 = none.png", "cannot read the picture"},
      {"glyph 80 = mark.png drop 12", "does not fit the line"},   // reaches 12 below the baseline
      {"glyph 80 = mark.png drop -12", "does not fit the line"},  // 21 above it
  };
  for (const Case& c : cases) {
    try {
      build(std::string(c.line) + "\n");
      ADD_FAILURE() << c.line << ": built";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}
