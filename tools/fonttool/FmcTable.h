// The ".fmc" glyph table that goes with a glyph sheet. Multi-byte fields are
// big-endian; n = last - first + 1:
//
//   0     u16   first code
//   2     u16   last code
//   4     n x u8  width of each code from first to last (0 = no glyph)
//   4+n   u8    columns of the sheet's cell grid
//   5+n   s8    space width (advance of U+0020 and U+00A0)
//   6+n   s8    spacing, added to every glyph width when advancing
//   7+n   s8    reserved metric (written as 0)
//   8+n   s8    ascent: baseline distance from the top of a cell
//   9+n   u8    flags: bit 0 lower case borrows upper case, bit 1 kerning
//   10+n  ...   kerning when flag bit 1: count, then per pair first code,
//               second code (varints) and the adjustment (s8), in ascending
//               order of (first << 16) + second
//
// A varint is big-endian base 128, the top bit of a byte saying that
// another byte follows. Present glyphs fill the sheet's cells in code order,
// row by row, so the table needs no positions.
#pragma once

#include <cstdint>
#include <vector>

namespace fonttool {

struct KerningPair {
  uint16_t first;
  uint16_t second;
  int8_t adjustment;
};

struct FmcTable {
  uint16_t firstCode = 0;
  std::vector<uint8_t> widths;  // one per code from firstCode on
  uint8_t columns = 1;
  int8_t spaceWidth = 0;
  int8_t spacing = 0;
  int8_t ascent = 0;
  bool borrowUpperCase = false;
  std::vector<KerningPair> kerning;  // any order; written sorted
};

std::vector<uint8_t> encodeFmc(const FmcTable& table);

}  // namespace fonttool
