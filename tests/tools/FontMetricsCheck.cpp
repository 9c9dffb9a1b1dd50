// Checks a built bitmap font against FreeType's own metrics for the face and
// size of its recipe: every glyph's advance (width + spacing), the space
// width, which characters are present, the line (cell height and ascent,
// grown by the recipe's outline and shadow) and the kerning pairs.
//
//   fontmetrics_check <faces folder> <recipe> <table.fmc> <sheet.png>
//
// Reads the table on its own, so a fault of the tool's writer shows here.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/fonttool/Recipe.h"

namespace {

int failures = 0;

template <typename... A>
void problem(const char* format, A... args) {
  fprintf(stderr, format, args...);
  fputc('\n', stderr);
  failures++;
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Table {
  int first = 0, last = 0;
  std::vector<int> widths;
  int columns = 0, space = 0, spacing = 0, ascent = 0, flags = 0;
  std::map<uint32_t, int> kerning;
  bool valid = false;
};

int signedByte(uint8_t b) { return int(int8_t(b)); }

Table readTable(const std::vector<uint8_t>& d) {
  Table t;
  if (d.size() < 4) return t;
  t.first = d[0] << 8 | d[1];
  t.last = d[2] << 8 | d[3];
  size_t n = size_t(t.last - t.first + 1);
  if (t.last < t.first || d.size() < n + 10) return t;
  t.widths.assign(d.begin() + 4, d.begin() + 4 + ptrdiff_t(n));
  t.columns = d[4 + n];
  t.space = signedByte(d[5 + n]);
  t.spacing = signedByte(d[6 + n]);
  t.ascent = signedByte(d[8 + n]);
  t.flags = d[9 + n];
  size_t pos = 10 + n;
  auto varint = [&]() {
    uint32_t v = 0;
    while (pos < d.size()) {
      uint8_t b = d[pos++];
      v = v << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) break;
    }
    return v;
  };
  if (t.flags & 2) {
    uint32_t count = varint();
    for (uint32_t i = 0; i < count && pos < d.size(); i++) {
      uint32_t a = varint(), b = varint();
      if (pos >= d.size()) return t;
      t.kerning[a << 16 | b] = signedByte(d[pos++]);
    }
  }
  t.valid = pos == d.size();
  return t;
}

int pixels(FT_Pos v) { return int((v + 32) >> 6); }

void checkGlyphs(FT_Face face, const fonttool::Recipe& r, const Table& t) {
  std::vector<bool> wanted(t.widths.size(), false);
  for (uint32_t c : r.codes)
    if (int(c) >= t.first && int(c) <= t.last) wanted[c - uint32_t(t.first)] = true;
  for (size_t i = 0; i < t.widths.size(); i++) {
    uint32_t code = uint32_t(t.first) + uint32_t(i);
    auto picture = std::find_if(r.pictures.begin(), r.pictures.end(),
                                [&](const fonttool::PictureGlyph& p) { return p.code == code; });
    if (picture != r.pictures.end()) {
      // a picture is not the face's: only its advance, when the recipe sets it, is known here
      if (t.widths[i] == 0) problem("U+%04X: the picture is missing from the table", code);
      else if (picture->advance >= 0 && t.widths[i] + t.spacing != picture->advance)
        problem("U+%04X: advance %d in the table, %d in the recipe", code, t.widths[i] + t.spacing, picture->advance);
      continue;
    }
    FT_UInt index = FT_Get_Char_Index(face, code);
    bool present = wanted[i] && index != 0 && code != 0xA0;
    if (present != (t.widths[i] != 0)) {
      problem("U+%04X: present %d in the table, %d in the face and recipe", code, t.widths[i] != 0, present);
      continue;
    }
    if (!present) continue;
    FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
    int advance = pixels(face->glyph->advance.x) + r.tracking;
    if (t.widths[i] + t.spacing != advance)
      problem("U+%04X: advance %d in the table, %d by FreeType", code, t.widths[i] + t.spacing, advance);
  }
  FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
  if (t.space != pixels(face->glyph->advance.x) + r.tracking)
    problem("space width %d, FreeType %d", t.space, pixels(face->glyph->advance.x) + r.tracking);
}

void checkKerning(FT_Face face, const Table& t) {
  std::map<uint32_t, int> expected;
  for (size_t i = 0; i < t.widths.size(); i++)
    for (size_t j = 0; j < t.widths.size() && FT_HAS_KERNING(face); j++) {
      if (t.widths[i] == 0 || t.widths[j] == 0) continue;
      FT_Vector v{};
      FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(t.first + int(i))),
                     FT_Get_Char_Index(face, FT_ULong(t.first + int(j))), FT_KERNING_DEFAULT, &v);
      if (pixels(v.x) != 0) expected[uint32_t(t.first + int(i)) << 16 | uint32_t(t.first + int(j))] = pixels(v.x);
    }
  if (expected != t.kerning)
    problem("kerning: %zu pairs in the table, %zu by FreeType, or their values differ", t.kerning.size(), expected.size());
}

// The sheet's height over its rows is the line the reader takes.
void checkLine(FT_Face face, const fonttool::Recipe& r, const Table& t, const std::vector<uint8_t>& png) {
  if (png.size() < 24) {
    problem("the sheet is too short");
    return;
  }
  long width = long(png[16]) << 24 | png[17] << 16 | png[18] << 8 | png[19];
  long height = long(png[20]) << 24 | png[21] << 16 | png[22] << 8 | png[23];
  long glyphs = std::count_if(t.widths.begin(), t.widths.end(), [](int w) { return w != 0; });
  long rows = (glyphs + t.columns - 1) / std::max(1, t.columns);
  int ascender = int((face->size->metrics.ascender + 63) >> 6);
  int descender = int((-face->size->metrics.descender + 63) >> 6);
  bool shadow = (r.shadowColour >> 24) != 0;
  int up = r.outline + (shadow ? std::max(0, -r.shadowY) : 0);
  int down = r.outline + (shadow ? std::max(0, r.shadowY) : 0);
  if (rows == 0 || height % rows != 0 || height / rows != ascender + descender + up + down)
    problem("cell height %ld, FreeType's line %d + %d, effects %d", rows ? height / rows : 0, ascender, descender,
            up + down);
  if (t.ascent != ascender + up) problem("ascent %d, FreeType %d + %d", t.ascent, ascender, up);
  int widest = *std::max_element(t.widths.begin(), t.widths.end());
  if (t.columns == 0 || width % t.columns != 0 || width / t.columns < widest)
    problem("sheet width %ld does not hold %d columns of %d", width, t.columns, widest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: fontmetrics_check <faces> <recipe> <table.fmc> <sheet.png>\n");
    return 2;
  }
  fonttool::Recipe recipe = fonttool::readRecipe(argv[2]);
  Table table = readTable(readFile(argv[3]));
  if (!table.valid) {
    fprintf(stderr, "%s: not a well-formed table\n", argv[3]);
    return 1;
  }
  FT_Library library;
  FT_Face face;
  std::string facePath = std::string(argv[1]) + "/" + recipe.face;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, facePath.c_str(), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, FT_UInt(recipe.size)) != 0) {
    fprintf(stderr, "cannot open %s\n", facePath.c_str());
    return 1;
  }
  checkGlyphs(face, recipe, table);
  checkKerning(face, table);
  checkLine(face, recipe, table, readFile(argv[4]));
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (failures > 0) fprintf(stderr, "%s: %d problems\n", argv[3], failures);
  return failures > 0 ? 1 : 0;
}
