#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GadgetParameters.h"
#include "gui/Rect.h"

namespace {

java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

gui_GadgetParameters* paramsWith(std::vector<std::pair<std::string, std::string>> entries) {
  auto* file = jnew<rt_FileParameters>();
  for (auto& [key, value] : entries) file->set(js(key), js(value));
  return jnew<gui_GadgetParameters>(file);
}

struct ParseCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> keys;
  bool rtl;
  jint x1, y1, x2, y2;
};

}  // namespace

TEST(RectTest, ContainsAndIntersectsUseExclusiveEdges) {
  gui_Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.contains(10, 20));
  EXPECT_TRUE(r.contains(29, 39));
  EXPECT_FALSE(r.contains(30, 39));
  EXPECT_FALSE(r.contains(29, 40));
  EXPECT_FALSE(r.contains(9, 20));
  EXPECT_TRUE(r.intersects(29, 39, 50, 50));
  EXPECT_FALSE(r.intersects(30, 20, 50, 40));  // touching on the right
  EXPECT_FALSE(r.intersects(0, 0, 10, 20));    // touching at the corner
  EXPECT_FALSE(r.intersects(10, 40, 30, 50));  // touching below
}

TEST(RectTest, MoveUniteAndInsets) {
  gui_Rect r(10, 20, 30, 40);
  r.moveBy(-5, 7);
  EXPECT_EQ(r.x1, 5);
  EXPECT_EQ(r.y1, 27);
  EXPECT_EQ(r.x2, 25);
  EXPECT_EQ(r.y2, 47);
  r.unite(0, 30, 26, 35);
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.y1, 27);
  EXPECT_EQ(r.x2, 26);
  EXPECT_EQ(r.y2, 47);
  gui_Rect inner(2, 30, 20, 40);
  gui_Rect* in = gui_Rect::insets(&r, &inner);
  EXPECT_EQ(in->x1, 2);
  EXPECT_EQ(in->y1, 3);
  EXPECT_EQ(in->x2, 6);
  EXPECT_EQ(in->y2, 7);
}

TEST(RectTest, ParseResolvesLayoutKeysAgainstTheReference) {
  // The reference runs from (50, 20) to (250, 120); the rectangle starts at
  // (1, 2, 3, 4) so untouched coordinates show.
  std::vector<ParseCase> cases = {
      {"near and size", {{"l", "<10"}, {"r", "+100"}}, false, 60, 2, 160, 4},
      {"rtl mirrors near", {{"l", "<10!"}, {"r", "+100!"}}, true, 140, 2, 240, 4},
      {"rtl size ignored ltr", {{"l", "<10!"}, {"r", "+100!"}}, false, 60, 2, 160, 4},
      {"far edge", {{"r", ">0"}}, false, 1, 2, 250, 4},
      {"centred", {{"l", "|-20"}, {"r", "|20"}}, false, 130, 2, 170, 4},
      {"absolute", {{"l", "7"}, {"t", "8"}}, false, 7, 8, 3, 4},
      {"size before far edge", {{"l", "+30"}, {"r", ">5"}}, false, 215, 2, 245, 4},
      {"rtl size before position", {{"l", "+30!"}, {"r", "<5"}}, true, 55, 2, 85, 4},
      {"explicit rtl alternative", {{"l", "<10!<40"}}, true, 90, 2, 3, 4},
      {"explicit alternative ltr", {{"l", "<10!<40"}}, false, 60, 2, 3, 4},
      {"vertical size", {{"t", ">30"}, {"b", "+10"}}, false, 1, 90, 3, 100},
      {"vertical size before position", {{"t", "+10"}, {"b", ">0"}}, false, 1, 110, 3, 120},
      {"lone size ignored", {{"l", "+10"}, {"t", "+10"}}, false, 1, 2, 3, 4},
  };
  gui_Rect reference(50, 20, 250, 120);
  for (auto& c : cases) {
    gui_Rect r(1, 2, 3, 4);
    r.parse(paramsWith(c.keys), &reference, c.rtl);
    EXPECT_EQ(r.x1, c.x1) << c.what;
    EXPECT_EQ(r.y1, c.y1) << c.what;
    EXPECT_EQ(r.x2, c.x2) << c.what;
    EXPECT_EQ(r.y2, c.y2) << c.what;
  }
}

TEST(RectTest, CentreOfAnOddSpanLiesOnTheUpperHalfPixel) {
  gui_Rect reference(0, 0, 41, 10);
  gui_Rect r;
  r.parse(paramsWith({{"l", "|-20"}, {"r", "|20"}}), &reference, false);
  EXPECT_EQ(r.x1, 1);
  EXPECT_EQ(r.x2, 41);
}

TEST(RectTest, MalformedNumberThrows) {
  gui_Rect reference(0, 0, 10, 10);
  gui_Rect r;
  EXPECT_THROW(r.parse(paramsWith({{"l", "<1x"}}), &reference, false), java_lang_NumberFormatException*);
  EXPECT_THROW(r.parse(paramsWith({{"r", "+x"}}), &reference, false), java_lang_NumberFormatException*);
}
