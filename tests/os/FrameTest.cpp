#include <gtest/gtest.h>

#include <vector>

#include "os/Frame.h"

namespace {

TEST(Frame, CopyInClipsToTheBitmapAndTheFrame) {
  OsFrame* frame = OsFrame::shared();
  frame->reset();
  std::vector<uint32_t> bits(30 * 20);
  for (size_t i = 0; i < bits.size(); i++) bits[i] = uint32_t(i + 1);
  // Hangs off the frame's bottom-right corner and asks for more than the bitmap has.
  EXPECT_EQ(frame->copyIn(790, 595, bits.data(), 30, 20, 25, 10, 40, 40), 5);
  EXPECT_EQ(frame->pixelAt(790, 595), 10u * 30 + 25 + 1);
  EXPECT_EQ(frame->pixelAt(794, 599), 14u * 30 + 29 + 1);
  EXPECT_EQ(frame->pixelAt(795, 595), 0u);
  // A negative destination cuts the source alike.
  EXPECT_EQ(frame->copyIn(-2, -3, bits.data(), 30, 20, 0, 0, 5, 5), 2);
  EXPECT_EQ(frame->pixelAt(0, 0), 3u * 30 + 2 + 1);
  EXPECT_EQ(frame->copyIn(0, 0, bits.data(), 30, 20, 30, 0, 5, 5), 0);
}

TEST(Frame, TakeChangesHandsOverTheChangedRectangle) {
  OsFrame* frame = OsFrame::shared();
  frame->reset();
  int x1, y1, x2, y2;
  EXPECT_FALSE(frame->takeChanges(x1, y1, x2, y2, nullptr));
  int notified = 0;
  frame->setNotifier([](void* count) { ++*static_cast<int*>(count); }, &notified);
  uint32_t bits[4] = {1, 2, 3, 4};
  frame->copyIn(10, 20, bits, 2, 2, 0, 0, 2, 2);
  frame->copyIn(100, 5, bits, 2, 2, 0, 0, 1, 1);
  EXPECT_EQ(notified, 2);
  std::vector<uint32_t> copy(OsFrame::frameWidth * OsFrame::frameHeight);
  ASSERT_TRUE(frame->takeChanges(x1, y1, x2, y2, copy.data()));
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 5);
  EXPECT_EQ(x2, 101);
  EXPECT_EQ(y2, 22);
  EXPECT_EQ(copy[21 * OsFrame::frameWidth + 11], 4u);
  EXPECT_FALSE(frame->takeChanges(x1, y1, x2, y2, nullptr));
  frame->setNotifier(nullptr, nullptr);
  frame->reset();
}

// The window thread uploads and shows each changed rectangle on its own:
// apart ones stay apart, overlapping ones become one (no pixel twice), and
// more than the frame keeps become their union.
TEST(Frame, ChangedRectanglesStayApartUnlessTheyOverlap) {
  OsFrame* frame = OsFrame::shared();
  frame->reset();
  std::vector<uint32_t> bits(100 * 100, 7);
  OsFrame::Rect rects[OsFrame::rectCapacity];
  EXPECT_EQ(frame->takeChangedRects(rects, nullptr, nullptr), 0);
  frame->copyIn(0, 0, bits.data(), 100, 100, 0, 0, 10, 10);
  frame->copyIn(50, 50, bits.data(), 100, 100, 0, 0, 10, 10);
  // Overlaps the first, and the union then reaches the second.
  frame->copyIn(5, 5, bits.data(), 100, 100, 0, 0, 48, 48);
  frame->copyIn(200, 0, bits.data(), 100, 100, 0, 0, 5, 5);
  // Each rectangle is handed over with the frame's pixels at its corner.
  std::vector<uint32_t> corners;
  auto keepCorner = [](void* into, const OsFrame::Rect&, const uint32_t* pixels, int scan) {
    static_cast<std::vector<uint32_t>*>(into)->push_back(pixels[scan + 1]);
  };
  ASSERT_EQ(frame->takeChangedRects(rects, keepCorner, &corners), 2);
  auto has = [&](int x1, int y1, int x2, int y2) {
    for (int i = 0; i < 2; i++)
      if (rects[i].x1 == x1 && rects[i].y1 == y1 && rects[i].x2 == x2 && rects[i].y2 == y2) return true;
    return false;
  };
  EXPECT_TRUE(has(0, 0, 60, 60));
  EXPECT_TRUE(has(200, 0, 205, 5));
  EXPECT_EQ(corners, std::vector<uint32_t>(2, 7u));
  int x1, y1, x2, y2;
  EXPECT_FALSE(frame->takeChanges(x1, y1, x2, y2, nullptr));

  for (int i = 0; i <= OsFrame::rectCapacity; i++) frame->copyIn(i * 20, i * 10, bits.data(), 100, 100, 0, 0, 5, 5);
  ASSERT_EQ(frame->takeChangedRects(rects, nullptr, nullptr), 1);
  EXPECT_EQ(rects[0].x1, 0);
  EXPECT_EQ(rects[0].y1, 0);
  EXPECT_EQ(rects[0].x2, OsFrame::rectCapacity * 20 + 5);
  EXPECT_EQ(rects[0].y2, OsFrame::rectCapacity * 10 + 5);
  frame->reset();
}

}  // namespace
