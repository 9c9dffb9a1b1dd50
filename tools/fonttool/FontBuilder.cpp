#include "tools/fonttool/FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/fonttool/PngReader.h"

namespace fonttool {

namespace {

// ------------------------------------------------------------ FreeType face

class Face {
public:
  Face(const std::string& path, int pixelSize) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
      FT_Done_FreeType(library_);
      throw std::runtime_error("cannot open the face " + path);
    }
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) {
      FT_Done_Face(face_);
      FT_Done_FreeType(library_);
      throw std::runtime_error("the face has no size " + std::to_string(pixelSize));
    }
  }
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  FT_Face get() const { return face_; }

private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

int roundedPixels(FT_Pos v) { return int((v + 32) >> 6); }
int ceilPixels(FT_Pos v) { return int((v + 63) >> 6); }

// ------------------------------------------------------------ glyph coverage

// A coverage mask placed relative to the pen on the baseline (y grows down).
struct Coverage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;

  uint8_t at(int x, int y) const {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return alpha[size_t(y) * size_t(width) + size_t(x)];
  }
};

struct Glyph {
  uint32_t code = 0;
  FT_UInt index = 0;  // 0 for a picture
  int advance = 0;    // FreeType's hinted advance plus the recipe's tracking
  Coverage ink;
  Picture picture;  // a picture glyph's own colours (RGBA); empty otherwise
};

Coverage coverageOf(FT_GlyphSlot slot) {
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY) throw std::runtime_error("FreeType gave no grey bitmap");
  Coverage c;
  c.left = slot->bitmap_left;
  c.top = -slot->bitmap_top;
  c.width = int(b.width);
  c.height = int(b.rows);
  c.alpha.resize(size_t(c.width) * size_t(c.height));
  for (int y = 0; y < c.height; y++) {
    const uint8_t* row = b.buffer + (b.pitch >= 0 ? y : y - c.height + 1) * b.pitch;
    std::copy(row, row + c.width, c.alpha.begin() + ptrdiff_t(y) * c.width);
  }
  return c;
}

// Loads a glyph hinted as FreeType does by default; the metrics checker
// of the tests loads it the same way.
FT_GlyphSlot loadGlyph(FT_Face face, FT_UInt index, bool render) {
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) throw std::runtime_error("a glyph does not load");
  if (render && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    throw std::runtime_error("a glyph does not render");
  return face->glyph;
}

std::vector<Glyph> renderGlyphs(FT_Face face, const Recipe& recipe) {
  std::vector<Glyph> glyphs;
  for (uint32_t code : recipe.codes) {
    if (code == 0xA0) continue;  // the reader gives it the space width
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) continue;
    FT_GlyphSlot slot = loadGlyph(face, index, true);
    Glyph g;
    g.code = code;
    g.index = index;
    g.advance = roundedPixels(slot->advance.x) + recipe.tracking;
    g.ink = coverageOf(slot);
    glyphs.push_back(std::move(g));
  }
  if (glyphs.empty()) throw std::runtime_error("the face has none of the characters");
  return glyphs;
}

// A coverage font has one grey channel, so a picture becomes its alpha,
// shaded by its lightness: dark parts of the picture stay at half strength
// rather than vanishing, and the tinted glyph keeps the picture's inner
// lines.
Coverage shadedCoverage(const Picture& p, int left, int drop) {
  Coverage c;
  c.left = left;
  c.top = drop - p.height;
  c.width = p.width;
  c.height = p.height;
  c.alpha.resize(size_t(p.width) * size_t(p.height));
  for (size_t i = 0; i < c.alpha.size(); i++) {
    const uint8_t* px = &p.pixels[i * 4];
    int lightness = (77 * px[0] + 150 * px[1] + 29 * px[2] + 128) >> 8;
    c.alpha[i] = uint8_t((px[3] * (128 + lightness * 127 / 255) + 127) / 255);
  }
  return c;
}

std::vector<Glyph> pictureGlyphs(const Recipe& recipe, const std::string& picturesFolder) {
  std::vector<Glyph> glyphs;
  for (const PictureGlyph& p : recipe.pictures) {
    Glyph g;
    g.code = p.code;
    g.picture = readPng(picturesFolder + "/" + p.picture);
    g.advance = p.advance >= 0 ? p.advance : g.picture.width + 1;
    g.ink = shadedCoverage(g.picture, p.left, p.drop);
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

std::string codeName(uint32_t code) {
  char name[16];
  snprintf(name, sizeof name, "U+%04X", unsigned(code));
  return name;
}

// Unlike a letter's rare overshoot, a picture that does not fit the line
// is a fault of the recipe.
void checkPicturesFit(const std::vector<Glyph>& glyphs, FT_Face face) {
  int ascent = ceilPixels(face->size->metrics.ascender), descent = ceilPixels(-face->size->metrics.descender);
  for (const Glyph& g : glyphs)
    if (g.picture.width > 0 && (g.ink.top < -ascent || g.ink.top + g.ink.height > descent))
      throw std::runtime_error("the picture of " + codeName(g.code) + " (" + std::to_string(g.ink.height) +
                               " pixels high) does not fit the line: " + std::to_string(ascent) + " above, " +
                               std::to_string(descent) + " below the baseline");
}

int spaceAdvance(FT_Face face, const Recipe& recipe) {
  FT_UInt index = FT_Get_Char_Index(face, ' ');
  if (index == 0) return recipe.size / 3;
  return roundedPixels(loadGlyph(face, index, false)->advance.x) + recipe.tracking;
}

// ------------------------------------------------------------ layout

// How far the outline and the shadow reach beyond the glyph's own ink.
struct Reach {
  int left, right, up, down;
};

Reach effectsReach(const Recipe& r) {
  int t = r.outline;
  bool shadow = (r.shadowColour >> 24) != 0;
  int dx = shadow ? r.shadowX : 0, dy = shadow ? r.shadowY : 0;
  return {t + std::max(0, -dx), t + std::max(0, dx), t + std::max(0, -dy), t + std::max(0, dy)};
}

struct Layout {
  int penInset = 0;    // pen position within a cell
  int spacing = 0;     // <= 0
  int ascent = 0;      // baseline within a cell
  int faceAscent = 0;  // the face's own line, without outline and shadow
  int faceDescent = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  int columns = 0;
  int rows = 0;
};

Layout layOut(const std::vector<Glyph>& glyphs, FT_Face face, const Reach& reach) {
  Layout l;
  for (const Glyph& g : glyphs)
    if (g.ink.width > 0) l.penInset = std::max(l.penInset, reach.left - g.ink.left);
  for (const Glyph& g : glyphs)
    if (g.ink.width > 0) l.spacing = std::min(l.spacing, g.advance - (l.penInset + g.ink.left + g.ink.width + reach.right));
  for (const Glyph& g : glyphs) l.cellWidth = std::max(l.cellWidth, g.advance - l.spacing);
  l.faceAscent = ceilPixels(face->size->metrics.ascender);
  l.faceDescent = ceilPixels(-face->size->metrics.descender);
  l.ascent = l.faceAscent + reach.up;
  l.cellHeight = l.ascent + l.faceDescent + reach.down;
  // Roughly square sheets keep both sides small.
  int count = int(glyphs.size());
  double squareColumns = std::sqrt(double(count) * l.cellHeight / std::max(1, l.cellWidth));
  l.columns = std::clamp(int(std::ceil(squareColumns)), 1, std::min(count, 255));
  l.rows = (count + l.columns - 1) / l.columns;
  return l;
}

int8_t signedByte(int v, const char* what) {
  if (v < -128 || v > 127) throw std::runtime_error(std::string(what) + " does not fit in a byte");
  return int8_t(v);
}

FmcTable tableOf(const std::vector<Glyph>& glyphs, const Layout& l, int space) {
  FmcTable t;
  t.firstCode = uint16_t(glyphs.front().code);
  t.widths.assign(glyphs.back().code - glyphs.front().code + 1, 0);
  for (const Glyph& g : glyphs) {
    int width = g.advance - l.spacing;
    if (width < 1 || width > 255) throw std::runtime_error("a glyph width does not fit in a byte");
    t.widths[g.code - t.firstCode] = uint8_t(width);
  }
  t.columns = uint8_t(l.columns);
  t.spaceWidth = signedByte(space, "the space width");
  t.spacing = signedByte(l.spacing, "the spacing");
  t.ascent = signedByte(l.ascent, "the ascent");
  return t;
}

std::vector<KerningPair> kerningOf(FT_Face face, const std::vector<Glyph>& glyphs) {
  std::vector<KerningPair> pairs;
  if (!FT_HAS_KERNING(face)) return pairs;
  for (const Glyph& a : glyphs) {
    for (const Glyph& b : glyphs) {
      if (a.index == 0 || b.index == 0) continue;  // pictures are not kerned
      FT_Vector v;
      if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_DEFAULT, &v) != 0) continue;
      int adjustment = roundedPixels(v.x);
      if (adjustment == 0) continue;
      pairs.push_back({uint16_t(a.code), uint16_t(b.code), signedByte(adjustment, "a kerning adjustment")});
    }
  }
  return pairs;
}

// ------------------------------------------------------------ colour glyphs

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

Rgba rgbaOf(Colour c, int coverage) {
  return {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF), (int(c >> 24) * coverage + 127) / 255};
}

// Porter-Duff "over" on straight alpha, in integers so that every machine
// gives the same bytes.
Rgba over(const Rgba& s, const Rgba& d) {
  int sw = s.a * 255, dw = d.a * (255 - s.a);
  int total = sw + dw;
  if (total == 0) return {};
  auto mix = [&](int sc, int dc) { return (sc * sw + dc * dw + total / 2) / total; };
  return {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), (total + 127) / 255};
}

Colour blend(Colour top, Colour bottom, int step, int steps) {
  Colour out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int a = int(top >> shift & 0xFF), b = int(bottom >> shift & 0xFF);
    out |= Colour((a * (steps - step) + b * step + steps / 2) / steps) << shift;
  }
  return out;
}

// A round outline of the given radius: each pixel takes the strongest
// coverage within reach, softened over the last half pixel of the radius.
Coverage dilated(const Coverage& c, int radius) {
  Coverage out;
  out.left = c.left - radius;
  out.top = c.top - radius;
  out.width = c.width + 2 * radius;
  out.height = c.height + 2 * radius;
  out.alpha.assign(size_t(out.width) * size_t(out.height), 0);
  struct Tap {
    int dx, dy, weight;  // weight out of 256
  };
  std::vector<Tap> taps;
  for (int dy = -radius; dy <= radius; dy++)
    for (int dx = -radius; dx <= radius; dx++) {
      double reach = radius + 0.5 - std::sqrt(double(dx * dx + dy * dy));
      int weight = int(std::lround(std::clamp(reach, 0.0, 1.0) * 256));
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  for (int y = 0; y < out.height; y++)
    for (int x = 0; x < out.width; x++) {
      int best = 0;
      for (const Tap& t : taps) best = std::max(best, c.at(out.left + x + t.dx, out.top + y + t.dy) * t.weight);
      out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = uint8_t(best >> 8);
    }
  return out;
}

struct ColourLayers {
  Coverage body;
  Coverage outline;  // empty without an outline
};

Rgba colourPixel(const Recipe& r, const ColourLayers& layers, int x, int y, int faceAscent) {
  Rgba out;
  const Coverage& shape = r.outline > 0 ? layers.outline : layers.body;
  if ((r.shadowColour >> 24) != 0) out = rgbaOf(r.shadowColour, shape.at(x - r.shadowX, y - r.shadowY));
  if (r.outline > 0) out = over(rgbaOf(r.outlineColour, layers.outline.at(x, y)), out);
  // The fill runs from the top colour at the ascender to the bottom colour at the baseline.
  int step = std::clamp(y + faceAscent, 0, std::max(1, faceAscent));
  Colour fill = blend(r.fillTop, r.fillBottom, step, std::max(1, faceAscent));
  return over(rgbaOf(fill, layers.body.at(x, y)), out);
}

// ------------------------------------------------------------ the sheet

class SheetPainter {
public:
  SheetPainter(const Recipe& recipe, const Layout& layout) : recipe_(recipe), layout_(layout) {
    sheet_.width = layout.columns * layout.cellWidth;
    sheet_.height = layout.rows * layout.cellHeight;
    sheet_.channels = recipe.colour ? 4 : 1;
    sheet_.pixels.assign(size_t(sheet_.width) * size_t(sheet_.height) * size_t(sheet_.channels), 0);
  }

  // Paints a glyph into cell number n; answers whether its ink was cut.
  bool paint(const Glyph& g, int n, int width) {
    int cellX = n % layout_.columns * layout_.cellWidth;
    int cellY = n / layout_.columns * layout_.cellHeight;
    bool outlined = recipe_.outline > 0 && g.picture.width == 0;
    ColourLayers layers{g.ink, outlined ? dilated(g.ink, recipe_.outline) : Coverage()};
    // Glyph coordinates: the pen at (0, 0) on the baseline.
    for (int y = -layout_.ascent; y < layout_.cellHeight - layout_.ascent; y++)
      for (int x = -layout_.penInset; x < width - layout_.penInset; x++)
        put(cellX + layout_.penInset + x, cellY + layout_.ascent + y, g, layers, x, y);
    return g.ink.height > 0 && (g.ink.top < -layout_.faceAscent || g.ink.top + g.ink.height > layout_.faceDescent);
  }

  Picture take() { return std::move(sheet_); }

private:
  void put(int sx, int sy, const Glyph& g, const ColourLayers& layers, int x, int y) {
    uint8_t* p = &sheet_.pixels[(size_t(sy) * size_t(sheet_.width) + size_t(sx)) * size_t(sheet_.channels)];
    if (!recipe_.colour) {
      *p = g.ink.at(x, y);
      return;
    }
    if (g.picture.width > 0) {
      putPicturePixel(p, g, x, y);
      return;
    }
    Rgba c = colourPixel(recipe_, layers, x, y, layout_.faceAscent);
    if (c.a == 0) return;  // clear pixels stay all zero
    p[0] = uint8_t(c.r);
    p[1] = uint8_t(c.g);
    p[2] = uint8_t(c.b);
    p[3] = uint8_t(c.a);
  }

  // A colour font draws a picture as it is; clear pixels stay all zero.
  static void putPicturePixel(uint8_t* p, const Glyph& g, int x, int y) {
    int px = x - g.ink.left, py = y - g.ink.top;
    if (px < 0 || py < 0 || px >= g.picture.width || py >= g.picture.height) return;
    const uint8_t* s = &g.picture.pixels[(size_t(py) * size_t(g.picture.width) + size_t(px)) * 4];
    if (s[3] != 0) std::copy(s, s + 4, p);
  }

  const Recipe& recipe_;
  const Layout& layout_;
  Picture sheet_;
};

}  // namespace

BuiltFont buildFont(const Recipe& recipe, const std::string& facePath, const std::string& picturesFolder) {
  Face face(facePath, recipe.size);
  std::vector<Glyph> glyphs = renderGlyphs(face.get(), recipe);
  std::vector<Glyph> pictures = pictureGlyphs(recipe, picturesFolder);
  checkPicturesFit(pictures, face.get());
  // Cells follow the codes, pictures among the letters.
  for (Glyph& g : pictures) glyphs.push_back(std::move(g));
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.code < b.code; });
  Layout layout = layOut(glyphs, face.get(), effectsReach(recipe));

  BuiltFont font;
  font.table = tableOf(glyphs, layout, spaceAdvance(face.get(), recipe));
  font.table.kerning = kerningOf(face.get(), glyphs);
  font.penInset = layout.penInset;

  SheetPainter painter(recipe, layout);
  for (size_t n = 0; n < glyphs.size(); n++)
    if (painter.paint(glyphs[n], int(n), glyphs[n].advance - layout.spacing)) font.clippedGlyphs++;
  font.sheet = painter.take();
  return font;
}

}  // namespace fonttool
