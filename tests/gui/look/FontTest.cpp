/*
 * Measures and draws text with bitmap fonts, system fonts and a mix of both, and checks advances,
 * kerning, layers, clamping and the reuse of rendered runs. Most bitmap fonts are built here as a
 * glyph sheet (.png) and a metrics table (.fmc), put into a test environment and loaded by
 * getLook: kind 2 gives the bare gui_look_MCFont, kind 1 the gui_look_Font that text is drawn
 * with. One font is instead rendered with FreeType, so that its widths and pixels can be compared
 * with an independent composition of the same text. Tests that need the installed face are skipped
 * without it.
 */
#include "gui/look/Font.h"

#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "gui/look/MCFont.h"
#include "lib/util/AsynHashtable.h"
#include "os/SystemFont.h"
#include "platform/image/Image.h"
#include "tests/gui/look/LookFixtures.h"

namespace {

using namespace looktest;

using Files = std::vector<std::pair<std::string, std::string>>;

// charsWidth takes a count of UTF-16 units, so the text needs no terminator.
jint widthOf(gui_look_Font* font, const std::u16string& text) { return font->charsWidth(text.data(), jint(text.size())); }

// Codes ' to É: the quote, '.', A, B, E, F, J, Q missing, and É.
BoxFont sampleFont() {
  // One width for each code from 0x27 to 0xC9, 163 in all. A width of 0 marks a character as
  // missing, and those set below are the eight that get a cell.
  BoxFont f{0x27, 0xC9, std::vector<int>(0xC9 - 0x27 + 1, 0), 4, 8, 12};
  auto set = [&](int code, int width) { f.widths[code - 0x27] = width; };
  set('\'', 2);
  set('.', 2);
  set('A', 5);
  set('B', 6);
  set('E', 5);
  set('F', 4);
  set('J', 3);
  set(0xC9, 7);
  return f;
}

gui_look_MCFont* loadBitmapFont(test_LookEnvironment* env, const char* spec) {
  return static_cast<gui_look_MCFont*>(env->getLook(2, js(spec)));
}

// Picture and table must share their base name, because the table is found through the picture's
// name.
test_LookEnvironment* environmentWith(const BoxFont& font, const std::string& name = "f") {
  return jnew<test_LookEnvironment>(Files{{name + ".png", font.picture()}, {name + ".fmc", font.table()}});
}

// A table that does not fit its picture is refused when the font loads,
// with the table's name in the message.
TEST(FontTest, RefusesTablesThatDoNotFitTheirPicture) {
  struct Case {
    const char* what;
    std::string table;
    const char* reason;
  } cases[] = {
      {"no columns", [] { BoxFont f = sampleFont(); f.columns = 0; return f.table(); }(), "no columns"},
      {"last below first", std::string("\0\x41\0\x40", 4) + std::string(8, '\1'), "last code below the first"},
      {"wider than a cell", [] { BoxFont f = sampleFont(); f.widths[0] = 9; return f.table(); }(), "wider"},
      {"short", std::string("\0\x41\0\x45\1\1", 6), "too short"},
      {"kerning count past the end",
       [] { BoxFont f = sampleFont(); f.flags = 2; f.kerning = {5, 0, 'A', 1}; return f.table(); }(), "kerning"},
      {"kerning entry cut off",
       [] { BoxFont f = sampleFont(); f.flags = 2; f.kerning = {1, 0x81, 0x80}; return f.table(); }(), "kerning"},
      {"kerning out of order",
       [] { BoxFont f = sampleFont(); f.flags = 2; f.kerning = {2, 'B', 'A', 1, 'A', 'B', 1}; return f.table(); }(),
       "order"},
  };
  // The picture is good in each case and the environment is new, so a refusal can come only from
  // the table under test.
  for (const Case& c : cases) {
    auto* env = jnew<test_LookEnvironment>(Files{{"bad.png", sampleFont().picture()}, {"bad.fmc", c.table}});
    try {
      loadBitmapFont(env, "bad.png");
      ADD_FAILURE() << c.what << ": loaded";
    } catch (java_io_IOException* e) {
      std::string message = str(e->getMessage());
      EXPECT_NE(message.find("bad.fmc"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  // A table or picture that is missing is an error too, and nothing is kept.
  auto* env = jnew<test_LookEnvironment>(Files{{"lone.png", sampleFont().picture()}});
  EXPECT_ANY_THROW(loadBitmapFont(env, "lone.png"));
  EXPECT_ANY_THROW(loadBitmapFont(env, "lone.png"));
}

TEST(FontTest, CharacterClassesOfABitmapFont) {
  BoxFont sample = sampleFont();
  sample.flags = 1;  // lower case borrows
  auto* env = environmentWith(sample);
  gui_look_MCFont* font = loadBitmapFont(env, "f.png");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->cellWidth, 8);
  EXPECT_EQ(font->cellHeight, 12);  // a picture of 2 rows for 8 glyphs in 4 columns
  // An advance is the box width plus one pixel of spacing: A gives 5 + 1 = 6. The ellipsis is made
  // of three dots, 3 * (2 + 1) = 9, and 0x2019 measures as the plain quote, 2 + 1 = 3. 0xEE05 and
  // 0xEF05 move the pen 5 pixels forward and back. Lower case takes the capital's width, so q is
  // missing because Q is.
  struct Case {
    jchar c;
    jint advance;
    bool present;
  } cases[] = {
      {u'A', 6, true},     {u'B', 7, true},     {u' ', 3, true},      {0x00A0, 3, true},   {0xEE05, 5, true},
      {0xEF05, -5, true},  {0x2026, 9, true},   {0x2019, 3, true},    {0x201D, 0, false},  {u'Q', 0, false},
      {u'a', 6, true},     {u'f', 5, true},     {0x00E9, 8, true},    {u'q', 0, false},    {u'.', 3, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font->advance(c.c), c.advance) << std::hex << int(c.c);
    EXPECT_EQ(bool(font->hasGlyph(c.c)), c.present) << std::hex << int(c.c);
  }
  // é is drawn from É's cell.
  EXPECT_EQ(font->positions->data[0xE9 - font->first], font->positions->data[0xC9 - font->first]);
}

TEST(FontTest, KerningPairsAndTheEntryForAnyPredecessor) {
  BoxFont sample = sampleFont();
  // Bit 1 lets lower case borrow from the capitals, bit 2 says that a kerning list follows. The
  // list starts with its number of entries; each entry here is the previous character, the next
  // one and a signed adjustment.
  sample.flags = 3;
  // (0, j) -2 applies after anything without a pair; (A, B) -1.
  sample.kerning = {2, 0, 'j', uint8_t(-2), 'A', 'B', uint8_t(-1)};
  auto* env = environmentWith(sample);
  auto* font = static_cast<gui_look_Font*>(env->getLook(1, js("!f.png,0,,,,")));
  ASSERT_NE(font, nullptr);
  // f and j borrow 4 + 1 and 3 + 1 from F and J. The pair (f, j) is not listed, so the entry with
  // predecessor 0 takes 2 off: 7.
  EXPECT_EQ(widthOf(font, u"fj"), 5 + 4 - 2);
  EXPECT_EQ(widthOf(font, u"AB"), 6 + 7 - 1);
  // Pairs are ordered: (A, B) does not apply to B followed by A, and the width stays 13.
  EXPECT_EQ(widthOf(font, u"BA"), 7 + 6);
  EXPECT_EQ(widthOf(font, u"A\uEE05\uEF05B"), 6 + 5 - 5 + 7);  // positioning characters break the pair
  // A bitmap-only font measures and draws nothing for what it lacks.
  EXPECT_EQ(widthOf(font, u"QQ"), 0);
  EXPECT_EQ(font->lineHeight, 12);
  EXPECT_EQ(font->ascent, 8);
  EXPECT_FALSE(font->colourFont);
}

TEST(FontTest, LayersTakeTheirColoursFromTheStyleList) {
  BoxFont main = sampleFont();
  main.cellHeight = 10;
  // Eight glyphs in eight columns fill exactly one row, so the picture's height is the cell height
  // and the two layers can differ in it.
  main.columns = 8;  // one row of cells, 10 high
  BoxFont over = main;
  over.cellHeight = 6;
  auto* env = jnew<test_LookEnvironment>(Files{{"l_m.png", main.picture()},
                                               {"l_m.fmc", main.table()},
                                               {"l_o.png", over.picture()},
                                               {"l_o.fmc", over.table()}});
  EXPECT_EQ(env->getLook(2, js("l_|m.png")), nullptr);  // a single "|" is no font
  // The parts between the bars are put between the prefix and ".png", giving l_m.png and l_o.png.
  // "*2:" gives the main layer the colour at index 2 of the context's list.
  gui_look_MCFont* layered = loadBitmapFont(env, "l_|*2:m|o|.png");
  ASSERT_NE(layered, nullptr);
  EXPECT_EQ(layered->colourIndex, 2);
  ASSERT_NE(layered->over, nullptr);
  EXPECT_EQ(layered->under, nullptr);
  auto* gc = jnew<gui_GC>(20, 20);
  // Two colours have the indexes 0 and 1, so index 2 is past the end and the main layer is not
  // painted.
  jintArray* two = jNewArray<jint>(2);
  two->data[0] = jint(0xFFFF0000);
  two->data[1] = jint(0xFF00FF00);
  gc->colours = two;
  gc->colour = jint(0xFF0000FF);
  EXPECT_EQ(layered->drawGlyph(gc, u'A', 2, 10), 6);
  // The over layer (rows 3-6 from the line top at 2) in the current colour;
  // the main layer's own rows stay empty with a list of two.
  EXPECT_EQ(uint32_t(gc->pixels->data[4 * 20 + 2]), 0xFF0000FFu);
  // Row 9 is covered by the main layer but not by the shorter one over it, so it shows whether the
  // main layer was painted.
  EXPECT_EQ(uint32_t(gc->pixels->data[9 * 20 + 2]), 0u);
  jintArray* three = jNewArray<jint>(3);
  three->data[2] = jint(0xFFFFFF00);
  gc->colours = three;
  // The context is not cleared in between. Row 9 was still 0 after the first call, so the yellow
  // found there comes from this one.
  layered->drawGlyph(gc, u'A', 2, 10);
  EXPECT_EQ(uint32_t(gc->pixels->data[9 * 20 + 2]), 0xFFFFFF00u);
}

// ---- against FreeType -------------------------------------------------------

const char* kFace = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Also sets the cell width of the sheet, which is this plus 4 pixels.
constexpr int kPixelSize = 16;

// A glyph sheet and table rendered with FreeType from a TrueType face, of
// the letters whose ink lies between the pen and the advance (the others
// cannot be cut into cells without moving them).
struct FreeTypeFont {
  // Both handles start as null so that the destructor can run after an open() that failed halfway.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascent = 0, height = 0;
  std::u16string letters;
  std::string table, sheet;

  bool open() {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFace, 0, &face) != 0) return false;
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    // FreeType's metrics are in 1/64 pixel, and the shift by 6 drops the fraction. The descender
    // is negative, so subtracting it below adds the part under the baseline.
    ascent = int(face->size->metrics.ascender >> 6);
    height = int((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    return true;
  }
  ~FreeTypeFont() {
    // The face has to go first: FT_Done_FreeType also frees the faces of its library, and
    // releasing the face afterwards would touch freed memory.
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
  FT_GlyphSlot render(char16_t c) {
    // The returned slot belongs to the face and is overwritten by the next load, so callers must
    // use its contents before rendering another character.
    FT_Load_Char(face, c, FT_LOAD_RENDER);
    return face->glyph;
  }
  bool fitsItsCell(char16_t c) {
    FT_GlyphSlot g = render(c);
    int advance = int(g->advance.x >> 6);
    // The ink may not start left of the pen, end past the advance, or leave the line at the top or
    // bottom. With an advance of 11, a left bearing of 1 and a width of 9 it ends at 10 and fits.
    return g->bitmap_left >= 0 && g->bitmap_left + int(g->bitmap.width) <= advance && g->bitmap_top <= ascent &&
           ascent - g->bitmap_top + int(g->bitmap.rows) <= height;
  }
  void build() {
    // The range from A to z also holds six punctuation characters between Z and a. They are
    // skipped, and their width of 0 leaves them missing from the table.
    for (char16_t c = u'A'; c <= u'z'; c++)
      if ((c <= u'Z' || c >= u'a') && fitsItsCell(c)) letters += c;
    const int columns = 8, cell = kPixelSize + 4;
    // Rounds up to whole rows: 30 letters in 8 columns need (30 + 7) / 8 = 4.
    int rows = (int(letters.size()) + columns - 1) / columns;
    int sheetWidth = columns * cell, sheetHeight = rows * height;
    std::vector<uint8_t> grey(size_t(sheetWidth) * sheetHeight, 0);
    std::vector<int> widths(u'z' - u'A' + 1, 0);
    for (size_t i = 0; i < letters.size(); i++) {
      FT_GlyphSlot g = render(letters[i]);
      widths[letters[i] - u'A'] = int(g->advance.x >> 6);
      // Glyph 10 goes to column 2 of row 1. Subtracting bitmap_top from the ascent puts the
      // baselines of a row at one height, and adding bitmap_left below keeps the bearing, so a
      // cell copied to the pen position puts the ink where FreeType would.
      int cx = int(i % columns) * cell, cy = int(i / columns) * height + ascent - g->bitmap_top;
      for (unsigned y = 0; y < g->bitmap.rows; y++)
        for (unsigned x = 0; x < g->bitmap.width; x++)
          grey[size_t(cy + y) * sheetWidth + cx + g->bitmap_left + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    }
    BoxFont t{u'A', u'z', widths, columns, cell, height};
    // The widths are FreeType's full advances, so an extra pixel between glyphs would make the
    // text too wide.
    t.spacing = 0;
    t.ascent = ascent;
    table = t.table();
    sheet = png(sheetWidth, sheetHeight, 0, grey);
  }
  // The text composed glyph by glyph as the pixel rules blend a coverage
  // mask in white over black.
  std::vector<uint8_t> compose(const std::u16string& text, int width, int height, int x, int baseline) {
    std::vector<uint8_t> out(size_t(width) * height, 0);
    for (char16_t c : text) {
      FT_GlyphSlot g = render(c);
      for (unsigned y = 0; y < g->bitmap.rows; y++)
        for (unsigned gx = 0; gx < g->bitmap.width; gx++) {
          int v = g->bitmap.buffer[y * g->bitmap.pitch + gx];
          uint8_t& d = out[size_t(baseline - g->bitmap_top + int(y)) * width + x + g->bitmap_left + int(gx)];
          // Full coverage is set directly because the blend falls short of it: over black, (255 *
          // 255) >> 8 is 254. A coverage of 128 over black gives (255 * 128) >> 8 = 127.
          if (v == 255) d = 255;
          else if (v != 0) d = uint8_t(d + (((255 - d) * v) >> 8));
        }
      x += int(g->advance.x >> 6);
    }
    return out;
  }
};

TEST(FontTest, ABitmapFontMeasuresAndDrawsAsFreeTypeRendersTheFace) {
  FreeTypeFont ft;
  if (!ft.open()) GTEST_SKIP() << "no " << kFace;
  ft.build();
  // Guards against a comparison that passes because hardly any letter fitted its cell.
  ASSERT_GT(ft.letters.size(), 20u);
  auto* env = jnew<test_LookEnvironment>(Files{{"ft.png", ft.sheet}, {"ft.fmc", ft.table}});
  auto* font = static_cast<gui_look_Font*>(env->getLook(1, js("!ft.png,0,,,,")));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->lineHeight, ft.height);
  EXPECT_EQ(font->ascent, ft.ascent);
  std::u16string text = ft.letters.substr(0, 16);
  int advances = 0;
  for (char16_t c : text) advances += int(ft.render(c)->advance.x >> 6);
  EXPECT_EQ(widthOf(font, text), advances);

  // Leaves 4 pixels free at each side and 2 rows above and below the line, so stray ink near the
  // text is still inside the compared area.
  const int width = advances + 8, height = ft.height + 4, baseline = ft.ascent + 2;
  auto* gc = jnew<gui_GC>(width, height);
  gc->clear(jint(0xFF000000));
  gc->colour = -1;
  font->drawChars(gc, text.data(), jint(text.size()), 4, baseline, 0);
  std::vector<uint8_t> expected = ft.compose(text, width, height, 4, baseline);
  int differing = 0;
  // White text on black is grey, so the lowest channel stands for all three.
  for (int i = 0; i < width * height; i++) differing += (gc->pixels->data[i] & 0xFF) != expected[size_t(i)];
  EXPECT_EQ(differing, 0);
}

// ---- font descriptions and the system font ---------------------------------------

TEST(FontTest, ReadsSystemFontDescriptions) {
  auto* env = jnew<test_LookEnvironment>(Files{});
  auto* bold = static_cast<gui_look_Font*>(env->getLook(1, js("Arial,1,14,,,")));
  ASSERT_NE(bold, nullptr);
  // Without a shadow offset in the description one is derived from the size: (16 + 14) >> 4 = 1.
  EXPECT_EQ(bold->shadowX, (16 + 14) >> 4);
  EXPECT_EQ(bold->shadowY, bold->shadowX);
  EXPECT_EQ(bold->antialias, 1);
  EXPECT_EQ(bold->ascent, bold->system->metrics().ascent);
  EXPECT_EQ(bold->baselineShift, 0);
  EXPECT_EQ(env->textImage, gui_look_Font::textBitmap);
  // The size field carries the shadow offsets after slashes; line height, ascent and antialiasing
  // follow. Given values replace the ones taken from the system font.
  auto* given = static_cast<gui_look_Font*>(env->getLook(1, js("sansserif,0,12/3/4,20,9,0")));
  EXPECT_EQ(given->system, os::SystemFont::find({"Arial", -12, 400, false, os::FontQuality::Default}));
  EXPECT_EQ(given->shadowX, 3);
  EXPECT_EQ(given->shadowY, 4);
  EXPECT_EQ(given->lineHeight, 20);
  EXPECT_EQ(given->ascent, 9);
  // The shift makes up for the difference between the system font's ascent and the 9 asked for.
  EXPECT_EQ(given->baselineShift, given->system->metrics().ascent - 9);
  EXPECT_EQ(given->antialias, 0);
  EXPECT_TRUE(given->hasGlyph(0x2026));
  // With the last field empty, antialiasing depends on the font: off for plain 12, on for plain 18
  // and, above, for bold 14.
  EXPECT_EQ(static_cast<gui_look_Font*>(env->getLook(1, js("Arial,0,12,,,")))->antialias, 0);
  EXPECT_EQ(static_cast<gui_look_Font*>(env->getLook(1, js("Arial,0,18,,,")))->antialias, 1);
}

// Three characters, the middle one missing from the bitmap font: it is
// measured and drawn by the system font, in its place.
TEST(FontTest, ABitmapFontFallsBackToTheSystemFont) {
  BoxFont sample = sampleFont();
  auto* env = environmentWith(sample);
  auto* font = static_cast<gui_look_Font*>(env->getLook(1, js("f.png+Arial,0,14,,,")));
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->bitmap, nullptr);
  ASSERT_NE(font->system, nullptr);
  jint q = font->system->measure(u"Q", 1).width;
  EXPECT_EQ(widthOf(font, u"AQB"), 6 + q + 7);
  auto* gc = jnew<gui_GC>(60, 30);
  gc->clear(jint(0xFF000000));
  gc->colour = -1;
  jint baseline = 20;
  font->drawChars(gc, u"AQB", 3, 2, baseline, 0);
  // Counts pixels that are not black over the full height, in the columns from x1 up to but not
  // including x2.
  auto inkIn = [&](jint x1, jint x2) {
    int ink = 0;
    for (jint y = 0; y < 30; y++)
      for (jint x = x1; x < x2; x++) ink += (gc->pixels->data[y * 60 + x] & 0xFF) != 0;
    return ink;
  };
  // The pen starts at 2. A's box covers columns 2 to 6 and its advance of 6 puts Q at 8; Q's
  // advance q then puts B at 8 + q.
  EXPECT_GT(inkIn(2, 7), 0);              // A's box
  EXPECT_GT(inkIn(8, 8 + q), 0);          // Q from the system font
  EXPECT_EQ(inkIn(8 + q + 6, 60), 0);     // nothing past B
  EXPECT_GT(inkIn(8 + q, 8 + q + 6), 0);  // B's box after Q's advance
}

// However long or tall the text, a system-font run never covers more than
// the 800 x 80 text bitmap, and a run drawn again is not rendered again.
TEST(FontTest, SystemFontRunsAreClampedToTheTextBitmapAndKept) {
  auto* env = jnew<test_LookEnvironment>(Files{});
  auto* huge = static_cast<gui_look_Font*>(env->getLook(1, js("Arial,0,150,,,")));
  ASSERT_NE(huge, nullptr);
  std::u16string longText(2000, u'W');
  // The context is larger than the text bitmap both ways, so a run that was not clamped would
  // leave ink past the limits checked below.
  auto* gc = jnew<gui_GC>(1200, 300);
  gc->colour = -1;
  huge->drawChars(gc, longText.data(), jint(longText.size()), 10, 150, 0);
  for (jint y = 0; y < 300; y++)
    for (jint x = 0; x < 1200; x++)
      if (gc->pixels->data[y * 1200 + x] != 0) {
        // The run may begin 2 pixels left of the pen and above the ascent, so the limits are
        // shifted by that margin.
        EXPECT_GE(x, 10 - 2);
        EXPECT_LT(x, 10 - 2 + gui_look_Font::TEXT_WIDTH);
        EXPECT_LT(y, 150 - huge->ascent - 2 + gui_look_Font::TEXT_HEIGHT);
      }

  auto* label = static_cast<gui_look_Font*>(env->getLook(1, js("Arial,0,14,,,")));
  auto* small = jnew<gui_GC>(200, 30);
  small->colour = -1;
  label->drawChars(small, u"Kept", 4, 2, 20, 0);
  ASSERT_NE(label->renderedRuns, nullptr);
  EXPECT_EQ(label->renderedRuns->count, 1);
  small->clear(0);
  small->colour = -1;
  label->drawChars(small, u"Kept", 4, 2, 20, 0);
  // Same text and colour: the count stays at 1, while the ink counted below proves that the kept
  // run was painted again after the clear.
  EXPECT_EQ(label->renderedRuns->count, 1);
  int ink = 0;
  for (jint i = 0; i < 200 * 30; i++) ink += small->pixels->data[i] != 0;
  EXPECT_GT(ink, 0);
  // Another alpha renders at another grey level.
  small->colour = 0x80FFFFFF;
  label->drawChars(small, u"Kept", 4, 2, 20, 0);
  EXPECT_EQ(label->renderedRuns->count, 2);
}

}  // namespace
