#include "gui/Look.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gui/LookComponent.h"

namespace {

java_lang_String* js(const char* s) { return jStringFromAnsi(s, jint(strlen(s))); }

struct ColourCase {
  const char* text;
  uint32_t argb;
};

TEST(LookTest, ParsesColours) {
  const ColourCase cases[] = {
      {"ff0000", 0xFFFF0000u}, {"0", 0xFF000000u},  {"-", 0},
      {"", 0},                 {"80ff0000", 0x80FF0000u}, {"1234567", 0x01234567u},
      {"00ff00", 0xFF00FF00u},
  };
  for (const ColourCase& c : cases)
    EXPECT_EQ(uint32_t(gui_Look::parseColor(js(c.text))), c.argb) << c.text;
  EXPECT_EQ(gui_Look::parseColor(nullptr), 0);
}

TEST(LookTest, ParsesColourListsAfterTheStar) {
  jintArray* list = gui_Look::parseColorList(js("*ff0000|-|00ff00"), 1, u'|');
  ASSERT_EQ(list->length, 3);
  EXPECT_EQ(uint32_t(list->data[0]), 0xFFFF0000u);
  EXPECT_EQ(list->data[1], 0);
  EXPECT_EQ(uint32_t(list->data[2]), 0xFF00FF00u);
  // An empty piece is no colour; a trailing separator makes one more entry.
  jintArray* trailing = gui_Look::parseColorList(js("ff|"), 0, u'|');
  ASSERT_EQ(trailing->length, 2);
  EXPECT_EQ(trailing->data[1], 0);
}

TEST(LookTest, PadsForEveryAnchorMode) {
  // n = 3: near and far edge add n, centre adds it on both sides, a plain
  // value needs n plus the half size up to n.
  EXPECT_EQ(gui_LookComponent::padForAnchor(3 * 4 + 0, 10), 13);
  EXPECT_EQ(gui_LookComponent::padForAnchor(3 * 4 + 1, 10), 13);
  EXPECT_EQ(gui_LookComponent::padForAnchor(-3 * 4 + 2, 10), 16);
  EXPECT_EQ(gui_LookComponent::padForAnchor(3 * 4 + 3, 10), 6);
  EXPECT_EQ(gui_LookComponent::padForAnchor(30 * 4 + 3, 9), 35);
}

}  // namespace
