#include "gui/look/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/look/Font.h"
#include "gui/look/MultiText.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynVector.h"
#include "tests/gui/look/LookFixtures.h"

namespace {

using namespace looktest;

gui_look_Font* letters(bool dots = true) {
  BoxFont f = letterFont(dots);
  auto* env = jnew<test_LookEnvironment>(
      std::vector<std::pair<std::string, std::string>>{{"l.png", f.picture()}, {"l.fmc", f.table()}});
  return static_cast<gui_look_Font*>(env->getLook(1, js("!l.png,0,,,,")));
}

gui_look_Text* text(const std::u16string& s) {
  auto* t = jnew<gui_look_Text>();
  t->setText(ju(s));
  return t;
}

std::u16string chars(gui_look_Text* t) { return std::u16string(t->buffer->data + t->offset, size_t(t->length)); }

TEST(TextTest, FitsByTakingCharactersOffTheEnd) {
  gui_look_Font* font = letters();
  gui_look_Text* t = text(u"abcd");
  EXPECT_EQ(t->width(font), 20);
  EXPECT_EQ(t->fit(font, 20, 12), 2 << 16 | 10);
  EXPECT_EQ(t->fit(font, 20, 0), 0);
  EXPECT_EQ(t->fit(font, 20, 4), 0);  // not even the first character
  EXPECT_EQ(t->fit(font, 20, -1), 0);
  EXPECT_EQ(text(u"a")->fit(font, 5, 3), 0);
  t->setText(ju(u"ab"));
  EXPECT_EQ(t->width(font), 10);  // caches cleared with the text
}

TEST(TextTest, MeasuresBlocksOfLines) {
  gui_look_Font* font = letters();
  EXPECT_EQ(text(u"a\n\nb")->measureBlock(font), 5 | (2 * font->lineHeight) << 16);
  EXPECT_EQ(text(u"abc\n  d")->measureBlock(font), 15 | (2 * font->lineHeight) << 16);
  EXPECT_EQ(text(u"x")->blankState(), 1);
  EXPECT_EQ(text(u"   ")->blankState(), -1);
  EXPECT_EQ(text(u"")->blankState(), 0);
}

TEST(TextTest, SplitsAtWordsAndDropsTheSpaceBetween) {
  gui_look_Font* font = letters();
  gui_look_Text* t = text(u"ab cd");
  gui_look_Text* first = t->split(font, 12, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(chars(first), u"ab");
  EXPECT_EQ(chars(t), u"cd");
  EXPECT_TRUE(first->shared);
  EXPECT_TRUE(t->shared);
  EXPECT_EQ(t->split(font, 12, false), t);  // the last line is the text itself
  EXPECT_EQ(text(u"abcdef")->split(font, 12, false), nullptr);
  // Forced: as much as fits.
  gui_look_Text* word = text(u"abcdef");
  EXPECT_EQ(chars(word->split(font, 12, true)), u"ab");
  EXPECT_EQ(chars(word), u"cdef");
  // A last line with trailing blanks wider than the width ends at its text.
  gui_look_Text* trailing = text(u"ab   ");
  EXPECT_EQ(trailing->split(font, 11, false), trailing);
  EXPECT_EQ(chars(trailing), u"ab");
}

// However narrow the width, every forced split takes at least one
// character, so wrapping always ends.
TEST(TextTest, WrappingAlwaysEnds) {
  gui_look_Font* font = letters();
  for (jint width : {-5, 0, 3, 7}) {
    gui_look_Text* t = text(u"abc de");
    util_AsynVector* lines = t->wrap(font, width);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->elementCount, 5) << width;
    EXPECT_EQ(chars(t), u"abc de");
    EXPECT_EQ(t->wrap(font, width), lines);  // cached
  }
  EXPECT_EQ(text(u"")->wrap(font, 10), nullptr);
  gui_look_Text* paragraph = text(u"the quick brown fox\njumps over the lazy dog");
  util_AsynVector* lines = paragraph->wrap(font, 50);
  std::u16string joined;
  for (jint i = 0; i < lines->elementCount; i++) {
    auto* line = static_cast<gui_look_Text*>(lines->elementAt(i));
    EXPECT_LE(line->width(font), 50);
    joined += (i ? u"/" : u"") + chars(line);
  }
  EXPECT_EQ(joined, u"the quick/brown fox/jumps over/the lazy/dog");
}

TEST(TextTest, AMultiTextShowsTheAlternativeOfItsState) {
  auto* t = jnew<gui_look_MultiText>(u'|');
  t->setText(ju(u"one|two"));
  EXPECT_EQ(chars(t), u"one");
  t->selectLine(1);
  EXPECT_EQ(chars(t), u"two");
  t->selectLine(2);
  EXPECT_EQ(t->length, 0);
  t->selectLine(0);
  t->setText(ju(u"a|bb|"));
  EXPECT_EQ(chars(t), u"a");
  t->selectLine(2);
  EXPECT_EQ(t->length, 0);
  t->selectLine(1);
  EXPECT_EQ(chars(t), u"bb");
}

gui_look_TextStyle* style(gui_look_Font* font, jint xAnchor) {
  auto* s = jnew<gui_look_TextStyle>();
  s->font = font;
  s->colour = -1;
  s->xAnchor = xAnchor;
  return s;
}

// Columns with ink in row y of gc.
std::string inkRow(gui_GC* gc, jint y) {
  std::string row;
  for (jint x = 0; x < gc->width; x++) row += (gc->pixels->data[y * gc->width + x] & 0xFF) != 0 ? '#' : '.';
  return row;
}

TEST(TextTest, AStyleCutsWithAnEllipsisOnlyWhenTheTextDoesNotFit) {
  gui_look_Font* font = letters();
  gui_look_TextStyle* s = style(font, 0);
  auto* gc = jnew<gui_GC>(30, 12);
  // 25 wide in a box of 25: whole, no ellipsis.
  EXPECT_TRUE(s->paintText(gc, 0, 0, 25, 12, text(u"abcde"), 0, 0));
  EXPECT_EQ(s->ellipsis, nullptr);
  EXPECT_EQ(inkRow(gc, 3), "####.####.####.####.####......");
  gc->clear(0);
  EXPECT_FALSE(s->paintText(gc, 0, 0, 24, 12, text(u"abcde"), 0, 0));
  // U+2026 is there as three of the font's dots.
  EXPECT_EQ(s->ellipsis, gui_look_TextStyle::ellipsisCharacter);
  EXPECT_EQ(s->ellipsisWidth, 6);
  EXPECT_EQ(inkRow(gc, 3), "####.####.####.#.#.#..........");
  // Right to left: the ellipsis goes on the left of the cut text.
  gc->clear(0);
  gc->rtl = true;
  EXPECT_FALSE(s->paintText(gc, 0, 0, 24, 12, text(u"abcde"), 0, 0));
  EXPECT_EQ(inkRow(gc, 3), "#.#.#.####.####.####..........");
  // A bitmap font without U+2026 and "." cuts with "...", measured as nothing.
  gui_look_TextStyle* bare = style(letters(false), 0);
  EXPECT_FALSE(bare->paintText(gc, 0, 0, 24, 12, text(u"abcde"), 0, 0));
  EXPECT_EQ(bare->ellipsis, gui_look_TextStyle::ellipsisDots);
  EXPECT_EQ(bare->ellipsisWidth, 0);
  // A system font has the ellipsis character.
  auto* env = jnew<test_LookEnvironment>(std::vector<std::pair<std::string, std::string>>{});
  gui_look_TextStyle* system = style(static_cast<gui_look_Font*>(env->getLook(1, js("Arial,0,12,,,"))), 0);
  EXPECT_FALSE(system->paintText(gc, 0, 0, 20, 12, text(u"a long label"), 0, 0));
  EXPECT_EQ(system->ellipsis, gui_look_TextStyle::ellipsisCharacter);
}

// A text field's text answers fit with -1: it is never cut.
class test_UncutText : public gui_look_Text {
  J_CLASS(test_UncutText)

public:
  jint fit(gui_look_Font*, jint, jint) override { return NO_CUT; }
};

J_DEFINE_CLASS(test_UncutText, gui_look_Text, nullptr)

TEST(TextTest, ATextThatIsNeverCutIsDrawnWhole) {
  gui_look_TextStyle* s = style(letters(), 0);
  auto* gc = jnew<gui_GC>(30, 12);
  auto* t = jnew<test_UncutText>();
  t->setText("abcde"_j);
  EXPECT_TRUE(s->paintText(gc, 0, 0, 12, 12, t, 0, 0));
  EXPECT_EQ(inkRow(gc, 3), "####.####.####.####.####......");
}

TEST(TextTest, AvailableWidthFollowsTheAnchor) {
  gui_look_TextStyle* s = style(letters(), 0);
  struct Case {
    jint anchor, width, box, expected;
  } cases[] = {
      {3 << 2 | 0, 0, 100, 97}, {3 << 2 | 1, 0, 100, 97}, {-3 << 2 | 2, 0, 100, 94},
      {30 << 2 | 3, 0, 100, 60}, {70 << 2 | 3, 0, 100, 60}, {0, 40, 100, 40}, {0, -10, 100, 90},
  };
  for (const Case& c : cases) {
    s->xAnchor = c.anchor;
    s->width = c.width;
    EXPECT_EQ(s->availableWidth(c.box), c.expected) << c.anchor;
  }
}

}  // namespace
