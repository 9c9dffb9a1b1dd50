#include <gtest/gtest.h>

#include "os/Frame.h"
#include "platform/image/Image.h"

namespace {

// A frame-table entry.
jint step(jint duration, jint alpha = 0, jint frame = 0, bool mirrorX = false,
          bool mirrorY = false) {
  return duration | (alpha << 12) | (frame << 20) | (mirrorX ? 1 << 30 : 0) |
         (mirrorY ? jint(0x80000000u) : 0);
}

// A 4 x 2 sheet of 10 x 5 frames.
rt_image_Image* sheet(jintArray* table) {
  auto* image = jnew<rt_image_Image>(40, 10, 256);
  image->setAnimation(4, 2, table);
  return image;
}

jint frameShown(rt_image_Image* image) {
  jint at = image->offset - image->baseOffset;
  return (at / (image->height * image->scan)) * image->frameColumns +
         (at % image->scan) / image->width;
}

TEST(Image, ConstructorsAndParts) {
  auto* image = jnew<rt_image_Image>(6, 4, 0);
  ASSERT_NE(image->pixels, nullptr);
  EXPECT_EQ(image->pixels->length, 24);
  EXPECT_EQ(image->scan, 6);
  EXPECT_EQ(image->offset, 0);

  image->setAnimation(2, 1, jArrayOf<jint>(step(10), step(10, 0, 1)));
  auto* part = jnew<rt_image_Image>(image, 1, 2, 3, 2);
  EXPECT_EQ(part->pixels, image->pixels);
  EXPECT_EQ(part->offset, 2 * 6 + 1);
  EXPECT_EQ(part->frameTable, image->frameTable);
  EXPECT_EQ(part->flags, 1);

  auto* copy = jnew<rt_image_Image>(part);
  EXPECT_EQ(copy->offset, part->offset);
  EXPECT_EQ(copy->baseOffset, part->offset);
  EXPECT_EQ(copy->frameTable, nullptr);
  EXPECT_EQ(copy->flags, 0);
}

TEST(Image, SetAnimationSizesTheFramesAndSumsTheSteps) {
  rt_image_Image* image = sheet(jArrayOf<jint>(step(100), step(200), step(300)));
  EXPECT_EQ(image->width, 10);
  EXPECT_EQ(image->height, 5);
  EXPECT_EQ(image->totalDuration, 600);
  EXPECT_EQ(sheet(jArrayOf<jint>(step(100), step(0)))->totalDuration, -100);
  jintArray* single = jArrayOf<jint>(step(250, 3, 5));
  EXPECT_EQ(sheet(single)->totalDuration, 0);
  EXPECT_EQ(single->data[0], step(0, 3, 5));
}

TEST(Image, SetFrameAppliesTheEntry) {
  rt_image_Image* image = sheet(jArrayOf<jint>(step(5), step(100, 0x0A, 6, true), step(7, 0, 1)));
  EXPECT_EQ(image->setFrame(1), 100);
  EXPECT_EQ(image->offset, 1 * 5 * 40 + 2 * 10);
  EXPECT_EQ(image->flags, 1 | 2);
  EXPECT_EQ(image->transparency, 256 + 0x0A);
  EXPECT_EQ(image->setFrame(-3), 5);
  EXPECT_EQ(image->offset, 0);
  EXPECT_EQ(image->transparency, 256);
  EXPECT_EQ(image->setFrame(99), 7);
  EXPECT_EQ(frameShown(image), 1);
  image->setFrame(0);
  image->frameTable->data[0] = step(1, 0, 0, false, true);
  image->setFrame(0);
  EXPECT_EQ(image->flags, 1 | 4);
  // Frame 3 with alpha 0x0A, mirrored left to right, for 100 ms.
  image->frameTable->data[2] = step(100, 0x0A, 3, true);
  EXPECT_EQ(image->setFrame(2), 100);
  EXPECT_EQ(frameShown(image), 3);
  EXPECT_EQ(image->transparency & 0xFF, 0x0A);
  EXPECT_EQ(image->flags, 3);
}

TEST(Image, NotAnimatedChangesNothing) {
  auto* image = jnew<rt_image_Image>(8, 8, 0);
  EXPECT_EQ(image->setFrame(2), 0);
  EXPECT_EQ(image->setTime(1234), 0);
  EXPECT_EQ(image->setTime(-5), 0);
  EXPECT_EQ(image->offset, 0);
}

TEST(Image, SetTimeOfALoopingAnimation) {
  rt_image_Image* image = sheet(jArrayOf<jint>(step(100, 0, 0), step(200, 0, 1), step(300, 0, 2)));
  struct {
    jint ms, frame, left;
  } table[] = {
      {0, 0, 100},   {99, 0, 1},   {100, 1, 200}, {299, 1, 1},    {300, 2, 300},  {599, 2, 1},
      {600, 0, 100}, {650, 0, 50}, {-50, 2, 50},  {-600, 0, 100}, {-1250, 2, 50},
  };
  for (auto& t : table) {
    EXPECT_EQ(image->setTime(t.ms), t.left) << t.ms;
    EXPECT_EQ(frameShown(image), t.frame) << t.ms;
  }
}

TEST(Image, SetTimeOfAPlayOnceAnimation) {
  rt_image_Image* image = sheet(jArrayOf<jint>(step(100, 0, 0), step(200, 0, 1), step(0, 0, 2)));
  EXPECT_EQ(image->setTime(50), 50);
  EXPECT_EQ(frameShown(image), 0);
  EXPECT_EQ(image->setTime(150), 150);
  EXPECT_EQ(frameShown(image), 1);
  // Past the sum: the last step, which holds.
  EXPECT_EQ(image->setTime(300), 0);
  EXPECT_EQ(frameShown(image), 2);
  EXPECT_EQ(image->setTime(100000), 0);
  EXPECT_EQ(frameShown(image), 2);
  // Before the start: step 0 and its duration plus the time still to wait.
  EXPECT_EQ(image->setTime(-40), 140);
  EXPECT_EQ(frameShown(image), 0);
}

TEST(Image, SetTimeOfASingleStep) {
  rt_image_Image* image = sheet(jArrayOf<jint>(step(500, 0, 4)));
  EXPECT_EQ(image->setTime(0), 0);
  EXPECT_EQ(frameShown(image), 4);
  EXPECT_EQ(image->setTime(777), 0);
  EXPECT_EQ(image->setTime(-30), 30);
}

TEST(Image, SetTimeStopsOnAHoldingStepInsideTheTable) {
  // A step of duration 0 in the middle holds the animation there.
  rt_image_Image* image = sheet(jArrayOf<jint>(step(100, 0, 0), step(0, 0, 1), step(50, 0, 2)));
  EXPECT_EQ(image->totalDuration, 150);
  EXPECT_EQ(image->setTime(120), 0);
  EXPECT_EQ(frameShown(image), 1);
}

TEST(Image, DitherFollowsTheDesktopDepth) {
  struct {
    jint depth;
    uint32_t in, out;
  } table[] = {
      {32, 0x00FFFFFF, 0x00FFFFFF}, {24, 0x12345678, 0x12345678}, {0, 0x12345678, 0x12345678},
      {16, 0x00FFFFFF, 0x00F8FCF8}, {15, 0x00FFFFFF, 0x00F8F8F8}, {16, 0x80000000, 0x80000000},
  };
  for (auto& t : table) {
    rt_image_Image::forceDisplayDepth(t.depth);
    auto* image = jnew<rt_image_Image>(1, 1, jArrayOf<jint>(jint(t.in)), 0, 1, 0, true);
    EXPECT_EQ(uint32_t(image->pixels->data[0]), t.out) << t.depth;
  }
  rt_image_Image::forceDisplayDepth(0);
}

TEST(Image, DitherPatternMovesTwoColumnsEverySecondRow) {
  rt_image_Image::forceDisplayDepth(16);
  // A view of 8 x 4 inside a larger array: only the view is touched, and the
  // pattern is counted from the view's corner.
  jintArray* pixels = jNewArray<jint>(10 * 6);
  for (jint& p : *pixels) p = 0x10101010;
  rt_image_Image(8, 4, pixels, 11, 10, 0, true);
  const int matrix[8] = {0, 1, 7, 2, 6, 4, 5, 3};
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 10; x++) {
      uint32_t got = uint32_t(pixels->data[y * 10 + x]);
      bool inside = x >= 1 && x < 9 && y >= 1 && y < 5;
      if (!inside) {
        EXPECT_EQ(got, 0x10101010u);
        continue;
      }
      int i = y - 1, j = x - 1;
      uint32_t d = uint32_t(matrix[(i & 1) * 4 + (((i & ~1) + j) & 3)]);
      uint32_t c = 0x10 + d;
      EXPECT_EQ(got, (0x10000000u | (c << 16) | (c << 8) | c) & 0xFFF8FCF8u) << x << "," << y;
    }
  rt_image_Image::forceDisplayDepth(0);
}

TEST(Image, ExpandPalette) {
  auto* argb = jnew<rt_image_Image>(2, 2, 0);
  jintArray* before = argb->pixels;
  EXPECT_EQ(argb->expandPalette(), argb);
  EXPECT_EQ(argb->pixels, before);

  auto* indexed = jnew<rt_image_Image>(2, 2, 1, 3, -256);
  indexed->indices = jArrayOf<jbyte>(0, 1, 2, 0, jbyte(0xFF), 1, 2);
  indexed->palette = jArrayOf<jint>(0x11, 0x22, 0x33);
  EXPECT_EQ(indexed->expandPalette(), indexed);
  ASSERT_NE(indexed->pixels, nullptr);
  EXPECT_EQ(indexed->indices, nullptr);
  EXPECT_EQ(indexed->palette, nullptr);
  EXPECT_EQ(indexed->offset, 1);
  EXPECT_EQ(indexed->scan, 3);
  ASSERT_EQ(indexed->pixels->length, 7);
  const jint want[] = {0x11, 0x22, 0x33, 0x11, 0, 0x22, 0x33};  // index 255 is past the palette
  for (int i = 0; i < 7; i++) EXPECT_EQ(indexed->pixels->data[i], want[i]) << i;
}

TEST(Image, GreyPalette) {
  EXPECT_EQ(uint32_t(rt_image_Image::greyPalette->data[0]), 0xFF000000u);
  EXPECT_EQ(uint32_t(rt_image_Image::greyPalette->data[0x80]), 0xFF808080u);
  EXPECT_EQ(uint32_t(rt_image_Image::greyPalette->data[255]), 0xFFFFFFFFu);
}

TEST(Image, DrawToDeviceCopiesTheRectangle) {
  OsFrame* frame = OsFrame::shared();
  frame->reset();
  auto* image = jnew<rt_image_Image>(20, 10, 0);
  for (jint i = 0; i < 200; i++) image->pixels->data[i] = i + 1;
  // yEnd past the image is clamped; so is xEnd through the width.
  EXPECT_EQ(image->drawToDevice(frame, 100, 50, 3, 4, 25, 99), 6);
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 19; x++) {
      bool inside = x < 17 && y < 6;
      uint32_t want = inside ? uint32_t((4 + y) * 20 + 3 + x + 1) : 0;
      EXPECT_EQ(frame->pixelAt(100 + x, 50 + y), want) << x << "," << y;
    }
  EXPECT_EQ(image->drawToDevice(frame, 0, 0, 5, 5, 5, 9), 0);
  frame->reset();
}

}  // namespace
