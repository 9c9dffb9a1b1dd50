// A font recipe: the small text file in data/fonts/ that says how one bitmap
// font is rendered. One "key = value" per line; a line that starts with '#' is a
// comment (colours carry a '#' too, so there are no trailing comments):
//
//   face     = dejavu/DejaVuSans.ttf   face file, below the faces folder
//   size     = 16                      pixel size (FreeType's pixel height)
//   chars    = 21-7E A1-FF 2026        code points or ranges, hexadecimal
//   tracking = 0                       extra advance in pixels per glyph
//   fill     = #RRGGBB [#RRGGBB]       colour font: fill, top to baseline
//   outline  = <pixels> #RRGGBB[AA]    colour font: outline round the glyph
//   shadow   = <dx> <dy> #RRGGBB[AA]   colour font: offset drop shadow
//   glyph 80 = bomb.png [advance 20] [left 2] [drop 3]
//                                      a picture as the glyph of a code
//
// A picture glyph stands on the baseline, its bottom row "drop" pixels below
// it, its left column "left" pixels right of the pen (both default 0);
// "advance" defaults to the picture's width and one pixel. The picture is a PNG in the pictures
// folder, drawn in its own colours in a colour font and as its coverage
// (alpha, shaded by the picture's lightness) in a coverage font; outline,
// shadow and fill are not applied to it.
// A recipe without "fill" makes a coverage font (an 8-bit grey sheet that
// the text colour tints); "outline" and "shadow" need "fill".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonttool {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Colour = uint32_t;

struct PictureGlyph {
  uint32_t code = 0;
  std::string picture;  // file name below the pictures folder
  int advance = -1;     // -1: the picture's width plus one
  int left = 0;         // pixels from the pen to the picture's left column
  int drop = 0;         // pixels the picture reaches below the baseline
};

struct Recipe {
  std::string face;
  int size = 0;
  std::vector<uint32_t> codes;  // ascending, without duplicates
  int tracking = 0;
  bool colour = false;
  Colour fillTop = 0xFFFFFFFF;
  Colour fillBottom = 0xFFFFFFFF;
  int outline = 0;
  Colour outlineColour = 0xFF000000;
  int shadowX = 0;
  int shadowY = 0;
  Colour shadowColour = 0;
  std::vector<PictureGlyph> pictures;  // ascending codes, none also in codes
};

// Reads a recipe; throws std::runtime_error naming the line on any fault.
Recipe readRecipe(const std::string& path);

// Parses the text of a recipe (the name is used in error messages only).
Recipe parseRecipe(const std::string& text, const std::string& name);

}  // namespace fonttool
