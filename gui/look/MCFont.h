// A bitmap font: one glyph picture cut into equal cells, and a ".fmc" glyph
// table that gives every code's width (0: no glyph) and with it, in code
// order, its cell. Layers of several pictures stack into one font (an
// outline under the letters, a highlight over them), each layer drawn in
// its own entry of the text style's colour list.
//
// The ".fmc" table (big-endian; n = last - first + 1):
//   0    2  first code        2    2  last code
//   4    n  width of each code, unsigned
//   4+n  1  columns of the cell grid
//   5+n  1  space width (signed)    6+n  1  spacing added to every advance
//   7+n  1  reserved (signed)       8+n  1  ascent: baseline below cell top
//   9+n  1  flags, when present: 1 lower case borrows upper-case glyphs,
//           2 a kerning table follows
//  10+n  .. kerning: count, then (first, second, adjustment) per entry;
//           codes are base-128 numbers (top bit: more bytes follow), the
//           adjustment a signed byte; entries in ascending (first, second)
//           order, first 0 applying after any character without a pair.
// A table that does not fit its picture (no columns, last code below the
// first, a width wider than a cell, a kerning table running off its end or
// out of order) is refused when the font loads, naming the table.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;
class gui_look_FontEnvironment;
class rt_Resource;
class rt_image_Image;
class rt_image_pop_Mono;
class rt_image_pop_MonoAlpha;
class rt_image_pop_MonoEx;
class rt_image_pop_MonoExAlpha;

class gui_look_MCFont : public gui_LookComponent {
  J_CLASS(gui_look_MCFont)

public:
  static constexpr jint FLAG_BORROW_UPPER_CASE = 1;
  static constexpr jint FLAG_KERNING = 2;

  // A picture name (its table is the same name ending in "fmc"), or layers
  // "prefix|part|part...|suffix" where a part may start with "*" (the main
  // layer; else the last) and then "N:" (its colour index). Returns the main
  // layer; null for a single "|". Throws when a table or picture is missing
  // or does not fit.
  static gui_look_MCFont* fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec);

  // The font of one table over one picture; tableName names it in errors.
  gui_look_MCFont(rt_image_Image* image, jbyteArray* table, jint offset, jint length, java_lang_String* tableName);

  jboolean hasGlyph(jchar c);
  jint advance(jchar c);
  // hasGlyph and advance in one look-up: false when c is absent.
  jboolean advanceOf(jchar c, jint* advance);
  // Draws c with its baseline at y (under layers first, over layers after);
  // returns the advance.
  jint drawGlyph(gui_GC* gc, jchar c, jint x, jint y);
  // The kerning adjustment between previous and c (pair first, else the
  // entry for c after anything); 0 without a table.
  jint kerning(jchar previous, jchar c);

  jint cellWidth = 0;
  jintArray* positions = nullptr;  // per code: cell origin y << 16 | x
  jbyteArray* widths = nullptr;    // per code, unsigned; 0 = no glyph
  jint first = 0;
  jint last = -1;
  jint spaceWidth = 0;
  jint spacing = 0;
  jint reserved = 0;
  jint ascent = 0;
  rt_image_Image* image = nullptr;
  jint cellHeight = 0;
  jboolean coverageMask = false;
  jint colourIndex = 0;
  gui_look_MCFont* under = nullptr;
  gui_look_MCFont* over = nullptr;
  jintArray* kerningTable = nullptr;  // pairs of key, adjustment

  static rt_image_pop_Mono* monoPop;
  static rt_image_pop_MonoAlpha* monoAlphaPop;
  static rt_image_pop_MonoEx* monoExPop;
  static rt_image_pop_MonoExAlpha* monoExAlphaPop;

  static void clinit();

private:
  static gui_look_MCFont* loadLayer(gui_look_FontEnvironment* env, java_lang_String* name);
  static gui_look_MCFont* fromLayers(gui_look_FontEnvironment* env, java_lang_String* spec, jint bar);
  [[noreturn]] void refuse(const char* reason);
  void readTable(jbyteArray* table, jint offset, jint length);
  void readKerning(const uint8_t* bytes, jint at, jint end);
  void placeCells(jint glyphCount, jint columns);
  void borrowUpperCase();
  void useImage(rt_image_Image* picture);
  jint glyphIndex(jchar c);
  jint advanceAt(jint index, jchar c);
  jint resolve(jchar c);
  void drawCell(gui_GC* gc, jint index, jint x, jint y);
  jboolean layerColour(gui_GC* gc, jint* colour);

  java_lang_String* tableName = nullptr;
};
