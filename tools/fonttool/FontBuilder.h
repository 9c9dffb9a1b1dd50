// Renders a recipe's characters from a TrueType face with FreeType and lays
// them out as a bitmap font: the ".fmc" table and its glyph sheet.
//
// The table holds one width per glyph, and a glyph is drawn as the box of
// that width from its pen position, so ink left of the pen or beyond the
// advance would be cut off. Every cell therefore puts the pen a fixed few
// pixels in from its left edge (the font's pen inset), and the widths are
// the advances made wider by a negative spacing that the reader subtracts
// again: advance = width + spacing, ink and all. A whole line of text so
// sits the inset to the right of where it was asked for.
//
// Vertically a cell is the face's line (FreeType's rounded ascender and
// descender at the pixel size) grown by the outline and the shadow; the rare
// ink beyond it is cut off and reported.
#pragma once

#include <string>

#include "tools/fonttool/FmcTable.h"
#include "tools/fonttool/PngWriter.h"
#include "tools/fonttool/Recipe.h"

namespace fonttool {

struct BuiltFont {
  FmcTable table;
  Picture sheet;
  int penInset = 0;
  int clippedGlyphs = 0;  // glyphs whose ink the cell height cut
};

// The recipe's pictures are files in picturesFolder. Throws
// std::runtime_error on any fault (face or picture unreadable, metric too
// large, a picture taller than the line).
BuiltFont buildFont(const Recipe& recipe, const std::string& facePath, const std::string& picturesFolder);

}  // namespace fonttool
