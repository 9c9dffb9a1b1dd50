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
//
// A recipe without "fill" makes a coverage font (an 8-bit grey sheet that
// the text colour tints); "outline" and "shadow" need "fill".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonttool {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Colour = uint32_t;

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
};

// Reads a recipe; throws std::runtime_error naming the line on any fault.
Recipe readRecipe(const std::string& path);

// Parses the text of a recipe (the name is used in error messages only).
Recipe parseRecipe(const std::string& text, const std::string& name);

}  // namespace fonttool
