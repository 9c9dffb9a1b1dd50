/*
 * Checks the pixels that backgrounds paint when they are described by a comma-separated string or
 * read from gadget parameters. Pictures are made in memory as PNGs and given to a test environment
 * under a file name; getLook(3, ...) turns a description into a background, which paints into a
 * small gui_GC whose pixels are read at y * width + x. The nine-slice test takes its expected
 * picture from the external convert program by way of files in a temporary directory, and is
 * skipped where that program does not run. The other tests compare single pixels with known
 * colours, and object identity where equal descriptions must share one background.
 */
#include "gui/look/Bgnd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/GadgetParameters.h"
#include "gui/look/Stripes.h"
#include "platform/image/Image.h"
#include "tests/gui/look/LookFixtures.h"

namespace {

using namespace looktest;

// 30 x 30, every pixel a different colour.
std::vector<uint8_t> patternSamples() {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++) {
      // The largest values are 29 * 8 = 232 and 128 + 31 * 4 = 252, so no channel wraps. Red and
      // green alone identify the pixel, so a slice cut one pixel off shows up as a difference.
      rgb.push_back(uint8_t(x * 8));
      rgb.push_back(uint8_t(y * 8));
      rgb.push_back(uint8_t(128 + (x ^ y) * 4));
    }
  return rgb;
}

std::string tempDir() {
  std::string dir = ::testing::TempDir() + "bgnd" + std::to_string(getpid());
  // The process id keeps test processes running side by side apart, and -p lets mkdir succeed when
  // the directory already exists.
  std::string make = "mkdir -p " + dir;
  EXPECT_EQ(std::system(make.c_str()), 0);
  return dir;
}

bool haveConvert() { return std::system("convert -version > /dev/null 2>&1") == 0; }

// A band of the picture: the left and right borders as they are, the middle
// stretched to middleWidth, the band itself stretched to height.
std::string band(int y, int sourceHeight, int height, int middleWidth) {
  std::string sample = " -sample %dx" + std::to_string(height) + "!";
  // One parenthesised image for convert: crops from the picture kept as mpr:s, drops the crop's
  // offset with +repage, and scales to the exact size, the "!" overriding the aspect ratio.
  // -sample picks pixels without blending, so the colours stay comparable. The backslashes keep
  // the shell from reading the parentheses.
  auto piece = [&](int x, int w, int targetWidth) {
    return " \\( mpr:s -crop " + std::to_string(w) + "x" + std::to_string(sourceHeight) + "+" + std::to_string(x) +
           "+" + std::to_string(y) + " +repage -sample " + std::to_string(targetWidth) + "x" +
           std::to_string(height) + "! \\)";
  };
  // +append joins the pieces from left to right: 10 + 80 + 10 = 100 pixels.
  return " \\(" + piece(0, 10, 10) + piece(10, 10, middleWidth) + piece(20, 10, 10) + " +append \\)";
}

TEST(BgndTest, NineSliceMatchesImageMagickCropsAndScales) {
  if (!haveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  std::string source = png(30, 30, 2, patternSamples());
  std::string dir = tempDir();
  writeFile(dir + "/source.png", source);
  // +delete removes the source from the image list once it is stored, or -append would stack it
  // above the bands. The bands add up to 10 + 40 + 10 = 60 rows.
  std::string command = "convert " + dir + "/source.png -write mpr:s +delete" + band(0, 10, 10, 80) +
                        band(10, 10, 40, 80) + band(20, 10, 10, 80) + " -append PNG24:" + dir + "/expected.png";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  rt_image_Image* expected = decodePng(readFile(dir + "/expected.png"));
  ASSERT_EQ(expected->width, 100);
  ASSERT_EQ(expected->height, 60);

  auto* env = jnew<test_LookEnvironment>(std::vector<std::pair<std::string, std::string>>{{"frame.png", source}});
  auto* background = static_cast<gui_look_Bgnd*>(env->getLook(3, js("frame.png,,<0/10/|/10,<0/10/|/10,,")));
  ASSERT_NE(background, nullptr);
  auto* gc = jnew<gui_GC>(120, 80);
  background->paintRect(gc, 10, 10, 100, 60);
  // The target starts at (10, 10) in a context 120 wide, so expected pixel (0, 0) is compared with
  // index 10 * 120 + 10 = 1210. The mask leaves alpha out.
  int differing = 0;
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 100; x++)
      differing += (gc->pixels->data[(y + 10) * 120 + x + 10] & 0xFFFFFF) !=
                   (expected->pixels->data[y * 100 + x] & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  // Nothing outside the rectangle.
  EXPECT_EQ(gc->pixels->data[9 * 120 + 50], 0);
  // The rectangle covers rows 10 to 69, so rows 9 and 70 are its nearest neighbours.
  EXPECT_EQ(gc->pixels->data[70 * 120 + 50], 0);
}

TEST(BgndTest, TiledCentresAreFilledFlatOrLeftEmpty) {
  std::vector<uint8_t> rgb(9 * 9 * 3, 0x40);
  auto* env = jnew<test_LookEnvironment>(
      std::vector<std::pair<std::string, std::string>>{{"tile.png", png(9, 9, 2, rgb)}});
  // The specs differ in the field after the two axes: "-" leaves the backdrop visible, a colour
  // fills the centre flat, and an empty field tiles it from the picture.
  struct Case {
    const char* spec;
    uint32_t centre;
  } cases[] = {{"tile.png,,<0/3/*3/3,<0/3/*3/3,-,", 0x123456u},
               {"tile.png,,<0/3/*3/3,<0/3/*3/3,ff0000,", 0xFF0000u},
               {"tile.png,,<0/3/*3/3,<0/3/*3/3,,", 0x404040u}};
  for (const Case& c : cases) {
    auto* background = static_cast<gui_look_Bgnd*>(env->getLook(3, js(c.spec)));
    auto* gc = jnew<gui_GC>(30, 30);
    gc->clear(0xFF123456);
    background->paintRect(gc, 0, 0, 30, 30);
    EXPECT_EQ(uint32_t(gc->pixels->data[15 * 30 + 15]) & 0xFFFFFF, c.centre) << c.spec;
    // (1, 1) lies in the 3-pixel border, which comes from the picture whatever happens to the
    // centre.
    EXPECT_EQ(uint32_t(gc->pixels->data[1 * 30 + 1]) & 0xFFFFFF, 0x404040u) << c.spec;
  }
}

TEST(BgndTest, PlainFillsEdgesAndOutlines) {
  auto* env = jnew<test_LookEnvironment>(std::vector<std::pair<std::string, std::string>>{});
  EXPECT_EQ(env->getLook(3, js("-")), nullptr);
  EXPECT_EQ(env->getLook(3, js("")), nullptr);
  // Equal descriptions must give the same object, not just an equal one.
  EXPECT_EQ(env->getLook(3, js(",,,,808080,^")), env->getLook(3, js(",,,,808080,^")));
  auto* raised = static_cast<gui_look_Bgnd*>(env->getLook(3, js(",,,,808080,^")));
  EXPECT_EQ(raised->edge, gui_look_Bgnd::EDGE_RAISED);
  auto* gc = jnew<gui_GC>(10, 10);
  raised->paintRect(gc, 0, 0, 10, 10);
  // In a 10 x 10 context index 0 is the top left corner and 99 the bottom right: a raised edge is
  // light at the first and dark at the second.
  EXPECT_EQ(uint32_t(gc->pixels->data[0]), uint32_t(gui_GC::brighter(0xFF808080)));
  EXPECT_EQ(uint32_t(gc->pixels->data[99]), uint32_t(gui_GC::darker(0xFF808080)));
  auto* outlined = static_cast<gui_look_Bgnd*>(env->getLook(3, js(",,,,,ff0000")));
  gc->clear(0xFF000000);
  outlined->paintRect(gc, 0, 0, 10, 10);
  EXPECT_EQ(uint32_t(gc->pixels->data[0]), 0xFFFF0000u);
  // Index 55 is (5, 5), inside the outline, and must keep the cleared colour.
  EXPECT_EQ(uint32_t(gc->pixels->data[55]), 0xFF000000u);
  EXPECT_EQ(uint32_t(gc->pixels->data[99]), 0xFFFF0000u);
}

TEST(BgndTest, ParametersWithoutImageColourOrBorderGiveNoBackground) {
  auto* env = jnew<test_LookEnvironment>(std::vector<std::pair<std::string, std::string>>{});
  gui_GadgetParameters* params = parameters({{"b.x", "<0/1"}});
  params->enterSection("b"_j);
  EXPECT_EQ(gui_look_Bgnd::fromParameters(env->asGadgets(), params, false), nullptr);
  gui_GadgetParameters* coloured = parameters({{"b.color", "00ff00"}});
  coloured->enterSection("b"_j);
  auto* background = gui_look_Bgnd::fromParameters(env->asGadgets(), coloured, false);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(uint32_t(background->fill), 0xFF00FF00u);
  // Parameters and the equivalent string lead to one shared background.
  EXPECT_EQ(background, env->getLook(3, js(",,,,00ff00,")));
}

}  // namespace
