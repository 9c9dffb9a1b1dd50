/*
 * Serialises a glyph table into one byte vector: a fixed part of n + 10 bytes filled by index,
 * then the kerning list appended behind it. The code range and column count are checked before
 * anything is written. The caller's table stays unchanged, since the pairs are sorted in a copy.
 */
#include "tools/fonttool/FmcTable.h"

#include <algorithm>
#include <stdexcept>

namespace fonttool {

namespace {

// Writes the highest group first. 300 needs two groups and gives 0x82 0x2C; zero still takes one
// byte. Stopping at five groups keeps the shift at 28 or less, within 32 bits.
void putVarint(std::vector<uint8_t>& out, uint32_t value) {
  int groups = 1;
  while (groups < 5 && (value >> (7 * groups)) != 0) groups++;
  for (int g = groups - 1; g >= 0; g--) {
    uint8_t bits = uint8_t((value >> (7 * g)) & 0x7F);
    out.push_back(g > 0 ? uint8_t(bits | 0x80) : bits);
  }
}

uint32_t key(const KerningPair& p) { return uint32_t(p.first) << 16 | p.second; }

}  // namespace

std::vector<uint8_t> encodeFmc(const FmcTable& table) {
  if (table.widths.empty()) throw std::runtime_error("fmc: no codes");
  // The last code is inclusive: 95 widths from 0x20 end at 0x7E.
  uint32_t last = uint32_t(table.firstCode) + uint32_t(table.widths.size()) - 1;
  if (last > 0xFFFF) throw std::runtime_error("fmc: codes beyond U+FFFF");
  if (table.columns == 0) throw std::runtime_error("fmc: no columns");

  // The fixed part is sized up front and filled in place.
  size_t n = table.widths.size();
  std::vector<uint8_t> out(n + 10);
  out[0] = uint8_t(table.firstCode >> 8);
  out[1] = uint8_t(table.firstCode);
  out[2] = uint8_t(last >> 8);
  out[3] = uint8_t(last);
  std::copy(table.widths.begin(), table.widths.end(), out.begin() + 4);
  out[4 + n] = table.columns;
  out[5 + n] = uint8_t(table.spaceWidth);
  out[6 + n] = uint8_t(table.spacing);
  out[7 + n] = 0;
  out[8 + n] = uint8_t(table.ascent);
  bool kerned = !table.kerning.empty();
  out[9 + n] = uint8_t((table.borrowUpperCase ? 1 : 0) | (kerned ? 2 : 0));
  if (!kerned) return out;

  // The reader finds pairs by binary search over the file order.
  std::vector<KerningPair> pairs = table.kerning;
  std::sort(pairs.begin(), pairs.end(), [](const KerningPair& a, const KerningPair& b) { return key(a) < key(b); });
  // After sorting, equal keys are neighbours, so one pass finds any duplicate.
  for (size_t i = 1; i < pairs.size(); i++)
    if (key(pairs[i]) == key(pairs[i - 1])) throw std::runtime_error("fmc: a kerning pair twice");
  putVarint(out, uint32_t(pairs.size()));
  for (const KerningPair& p : pairs) {
    putVarint(out, p.first);
    putVarint(out, p.second);
    out.push_back(uint8_t(p.adjustment));
  }
  return out;
}

}  // namespace fonttool
