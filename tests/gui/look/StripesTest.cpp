#include "gui/look/Stripes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/look/LookFixtures.h"

namespace {

using looktest::js;

// "D/S" per segment, "u" after an unscaled one.
std::string segments(const char* layout, jint imageLength, jint area, jint capacity = 100) {
  auto* stripes = jnew<gui_look_Stripes>(js(layout), imageLength, false);
  jintArray* out = jNewArray<jint>(capacity);
  jint n = stripes->layout(area, out);
  std::string text;
  for (jint i = 0; i < n && i < capacity; i++) {
    if (!text.empty()) text += " ";
    text += std::to_string(gui_look_Stripes::destinationOf(out->data[i])) + "/" +
            std::to_string(gui_look_Stripes::sourceOf(out->data[i]));
    if (gui_look_Stripes::isUnscaled(out->data[i])) text += "u";
  }
  return text;
}

struct LayoutCase {
  const char* layout;
  jint imageLength, area;
  const char* expected;
};

TEST(StripesTest, LaysOutTheWorkedCases) {
  const LayoutCase cases[] = {
      // borders stay, the growable middle (10 by the remainder rule) stretches
      {"<0/10/|/10", 30, 100, "10/10 80/10 10/10"},
      // too little room: the first border whole, the middle gone, the last
      // border cut to its last 5 pixels
      {"<0/10/|/10", 30, 15, "10/10 0/10 0/5 5/5"},
      // a shrinkable stripe never grows
      {"<0/10/=/10", 30, 100, "10/10 10/10 10/10"},
      // tiles from the start: two whole tiles and a 4-pixel piece at the end
      {"<0/*8", 8, 20, "8/0u 8/0u 4/8u"},
      // tiles from the end: the 4-pixel piece (the tile's end) comes first
      {"<0/&8", 8, 20, "0/4 4/4u 0/-8 8/0u 8/8u"},
      // a quantum of 8 gives the tiles 16 of 21 pixels and the growable 5
      {"<0/*8/|8%8", 16, 21, "8/0u 8/8u 5/8"},
      // a margin, then the image; centre margins are halved
      {"<4/10", 10, 20, "4/0 10/10"},
      {"|6/10", 10, 20, "3/0 10/10"},
      {">6/10", 10, 20, "10/10"},
      // omitted stripes skip their pixels
      {"<0/5/-5/5", 15, 10, "5/5 0/5 5/5"},
      // no stripes: the whole image by its anchor
      {"|0", 10, 30, "10/0 10/10"},
      {"<-3", 10, 30, "0/3 7/7"},
      {">0", 10, 6, "0/4 6/6"},
      {"", 10, 0, ""},
  };
  for (const LayoutCase& c : cases)
    EXPECT_EQ(segments(c.layout, c.imageLength, c.area), c.expected) << c.layout << " in " << c.area;
}

// Tiles from the end go back to the tile's start only after a leftover
// piece; a whole number of tiles starts at the stripe's start, and a share
// shorter than one tile shows only the tile's end.
TEST(StripesTest, TilesNeverReachBeforeTheirStripe) {
  EXPECT_EQ(segments("<0/&8", 8, 16), "8/0u 8/8u");
  EXPECT_EQ(segments("<0/&8", 8, 5), "0/3 5/5u");
  const char* layouts[] = {"<0/4/&6/4", "<0/4/*6/4", "<0/2/&3/+3/*3/2%3", "<2/&5"};
  for (const char* layout : layouts) {
    auto* stripes = jnew<gui_look_Stripes>(js(layout), 14, false);
    jintArray* out = jNewArray<jint>(200);
    for (jint area = 0; area < 60; area++) {
      jint n = stripes->layout(area, out);
      jint source = 0, drawn = 0;
      for (jint i = 0; i < n; i++) {
        jint s = out->data[i];
        jint d = gui_look_Stripes::destinationOf(s);
        jint part = gui_look_Stripes::isUnscaled(s) ? d : gui_look_Stripes::sourceOf(s);
        if (d > 0 && part > 0) {
          EXPECT_GE(source, 0) << layout << " in " << area;
          EXPECT_LE(source + part, 14) << layout << " in " << area;
        }
        source += gui_look_Stripes::sourceOf(s);
        drawn += d;
      }
      EXPECT_LE(drawn, area) << layout;
    }
  }
}

TEST(StripesTest, CountsSegmentsBeyondTheScratchArray) {
  // One-pixel tiles over 300 pixels need 300 segments: the layout says so
  // and writes only what the array holds.
  auto* stripes = jnew<gui_look_Stripes>(js("<0/*1"), 1, false);
  jintArray* small = jNewArray<jint>(100);
  EXPECT_EQ(stripes->layout(300, small), 300);
  // Areas past the 15-bit destination field are clamped to it.
  jintArray* large = jNewArray<jint>(40000);
  EXPECT_EQ(stripes->layout(1 << 20, large), gui_look_Stripes::MAX_LENGTH);
}

TEST(StripesTest, ParsesCodesAndDirections) {
  auto* stripes = jnew<gui_look_Stripes>(js("<0/3/<4/&5/)6/2!>1/9%4"), 20, false);
  ASSERT_NE(stripes->stripes, nullptr);
  ASSERT_EQ(stripes->stripes->length, 5);
  EXPECT_EQ(stripes->stripes->data[0], 1 << 16 | 3);           // fixed, first half: start
  EXPECT_EQ(stripes->stripes->data[1], 1 << 24 | 0xFF << 16 | 4);  // shrinkable, end
  EXPECT_EQ(stripes->stripes->data[2], 2 << 24 | 0xFF << 16 | 5);  // tiled, end
  EXPECT_EQ(stripes->stripes->data[3], 3 << 24 | 1 << 16 | 6);     // growable, start
  EXPECT_EQ(stripes->stripes->data[4], 0xFF << 16 | 2);            // fixed, second half: end
  EXPECT_EQ(stripes->quantum, 4);
  auto* rtl = jnew<gui_look_Stripes>(js("<0/3/<4!>1/9%4"), 20, true);
  EXPECT_EQ(rtl->anchor, 1 << 2 | 1);
  EXPECT_EQ(rtl->stripes->length, 1);
  // Several stripes without a length: the last takes the rest, the others 0.
  auto* rest = jnew<gui_look_Stripes>(js("<0/|/5/|"), 20, false);
  EXPECT_EQ(rest->stripes->data[0] & 0xFFFF, 0);
  EXPECT_EQ(rest->stripes->data[2] & 0xFFFF, 15);
  EXPECT_THROW(jnew<gui_look_Stripes>(js("<0/x5"), 20, false), java_lang_NumberFormatException*);
}

}  // namespace
