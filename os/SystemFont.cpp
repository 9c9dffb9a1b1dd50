#include "os/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace os {

// One FreeType face at one size, with the styles GDI would synthesise
// because the face lacks them.
struct FontFace {
  FT_Face ft;
  std::string family;
  bool embolden;
  bool oblique;
};

// A glyph's coverage (0..255, rows top-down) placed against the pen on the
// baseline. face is null when no face has the character.
struct FontGlyph {
  FontFace* face;
  int advance;
  int left, top;  // offset of the coverage's top-left from the pen
  int width, rows;
  std::vector<uint8_t> coverage;
};

class GlyphCache : public std::unordered_map<char32_t, FontGlyph> {};

namespace {

// An upper bound on glyph size: layouts give sizes of tens of pixels, and
// the text bitmap is 80 high; this keeps a wild size from rendering
// gigabyte glyphs.
constexpr int kMaxPixelsPerEm = 1000;
// lfHeight 0: GDI's default font height, as a cell height.
constexpr int kDefaultCellHeight = 16;

FT_Library library() {
  static FT_Library ft = nullptr;
  if (ft == nullptr && FT_Init_FreeType(&ft) != 0) ft = nullptr;
  return ft;
}

// Never destroyed: fonts live for the process, like GDI font handles.
std::map<std::string, SystemFont*>& fontCache() {
  static auto* cache = new std::map<std::string, SystemFont*>;
  return *cache;
}

std::map<std::string, FontFace*>& faceCache() {
  static auto* cache = new std::map<std::string, FontFace*>;
  return *cache;
}

// Set up once; released at exit, which also frees what fontconfig keeps
// of its configuration (leak checkers would report it otherwise).
bool fontconfigReady() {
  static const bool ready = [] {
    if (!FcInit()) return false;
    atexit([] { FcFini(); });
    return true;
  }();
  return ready;
}

std::string latin1ToUtf8(const std::string& text) {
  std::string utf8;
  for (unsigned char c : text) {
    if (c < 0x80) {
      utf8 += char(c);
    } else {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// Families to try after the requested one when fontconfig's own aliases
// do not already map the Windows core fonts to their free equivalents.
const char* const* metricCompatibleFamilies(const std::string& name) {
  static const char* const sans[] = {"Liberation Sans", "Arimo", nullptr};
  static const char* const serif[] = {"Liberation Serif", "Tinos", nullptr};
  static const char* const mono[] = {"Liberation Mono", "Cousine", nullptr};
  static const char* const none[] = {nullptr};
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower == "arial") return sans;
  if (lower == "times new roman") return serif;
  if (lower == "courier new") return mono;
  return none;
}

int effectiveWeight(const SystemFontSpec& spec) { return spec.weight <= 0 ? 400 : std::min(spec.weight, 1000); }
bool wantsBold(const SystemFontSpec& spec) { return effectiveWeight(spec) >= 600; }

// The pattern GDI's font mapper would be asked with; c != 0 also asks for
// a face that has that character.
FcPattern* requestPattern(const SystemFontSpec& spec, char32_t c) {
  FcPattern* pattern = FcPatternCreate();
  std::string family = latin1ToUtf8(spec.faceName);
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  for (const char* const* alias = metricCompatibleFamilies(spec.faceName); *alias != nullptr; ++alias)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(*alias));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(effectiveWeight(spec)));
  FcPatternAddInteger(pattern, FC_SLANT, spec.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (c != 0) {
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    FcCharSetDestroy(chars);
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

struct FaceChoice {
  std::string file;
  int index = 0;
  std::string family;
  bool embolden = false;
  bool oblique = false;
};

bool matchFace(const SystemFontSpec& spec, char32_t c, FaceChoice* choice) {
  if (!fontconfigReady()) return false;
  FcPattern* pattern = requestPattern(spec, c);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (found && c != 0) {
    FcCharSet* chars = nullptr;
    found = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c);
  }
  if (found) {
    choice->file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &choice->index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      choice->family = reinterpret_cast<const char*>(family);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    choice->embolden = wantsBold(spec) && weight < FC_WEIGHT_DEMIBOLD;
    choice->oblique = spec.italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return found;
}

FontFace* openFace(const FaceChoice& choice, int pixelsPerEm) {
  std::string key = choice.file + '\0' + std::to_string(choice.index) + '\0' + std::to_string(pixelsPerEm) +
                    (choice.embolden ? "b" : "") + (choice.oblique ? "i" : "");
  auto cached = faceCache().find(key);
  if (cached != faceCache().end()) return cached->second;
  FT_Library ft = library();
  FT_Face face = nullptr;
  if (ft == nullptr || FT_New_Face(ft, choice.file.c_str(), choice.index, &face) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelsPerEm)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  auto* opened = new FontFace{face, choice.family, choice.embolden, choice.oblique};
  faceCache()[key] = opened;
  return opened;
}

// The face's Windows cell (usWinAscent, usWinDescent) in font units, which
// is what GDI's text metrics are made of.
void windowsCell(FT_Face face, long* ascent, long* descent) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    *ascent = os2->usWinAscent;
    *descent = os2->usWinDescent;
  } else {
    *ascent = face->ascender;
    *descent = -face->descender;
  }
  if (*ascent + *descent <= 0) {
    *ascent = face->units_per_EM;
    *descent = 0;
  }
}

long scaled(long units, int pixelsPerEm, int unitsPerEm) {
  return (units * pixelsPerEm * 2 + unitsPerEm) / (2L * unitsPerEm);
}

// GDI's sign convention: a negative height is the em height, a positive
// one the cell height the em is scaled to fit.
int pixelsPerEmFor(FT_Face face, int height) {
  if (height == 0) height = kDefaultCellHeight;
  long em;
  if (height < 0) {
    em = -long(height);
  } else {
    long ascent, descent;
    windowsCell(face, &ascent, &descent);
    em = (long(height) * face->units_per_EM * 2 + (ascent + descent)) / (2 * (ascent + descent));
  }
  return int(std::clamp(em, 1L, long(kMaxPixelsPerEm)));
}

FontMetrics metricsOf(FT_Face face, int pixelsPerEm) {
  long ascent, descent;
  windowsCell(face, &ascent, &descent);
  int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  FontMetrics metrics;
  metrics.ascent = int(scaled(ascent, pixelsPerEm, unitsPerEm));
  metrics.descent = int(scaled(descent, pixelsPerEm, unitsPerEm));
  metrics.height = metrics.ascent + metrics.descent;
  return metrics;
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Surrogate pairs join; a lone surrogate stands for itself (and draws as
// a missing glyph).
char32_t nextCodePoint(const char16_t* text, int length, int* i) {
  char32_t c = text[(*i)++];
  if (c >= 0xD800 && c <= 0xDBFF && *i < length && text[*i] >= 0xDC00 && text[*i] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (text[(*i)++] - 0xDC00);
  return c;
}

// Copies the rendered bitmap, whatever its pixel mode and row flow, as
// coverage 0..255.
void copyCoverage(FT_Library ft, const FT_Bitmap& source, FontGlyph* glyph) {
  FT_Bitmap grey;
  FT_Bitmap_Init(&grey);
  if (FT_Bitmap_Convert(ft, &source, &grey, 1) != 0) return;
  int pitch = grey.pitch < 0 ? -grey.pitch : grey.pitch;
  int levels = grey.num_grays > 1 ? grey.num_grays - 1 : 1;
  glyph->width = int(grey.width);
  glyph->rows = int(grey.rows);
  glyph->coverage.resize(size_t(glyph->width) * glyph->rows);
  for (int y = 0; y < glyph->rows; ++y) {
    // A negative pitch stores the bottom row first.
    const uint8_t* row = grey.buffer + size_t(grey.pitch < 0 ? glyph->rows - 1 - y : y) * pitch;
    for (int x = 0; x < glyph->width; ++x)
      glyph->coverage[size_t(y) * glyph->width + x] = uint8_t(row[x] * 255 / levels);
  }
  FT_Bitmap_Done(ft, &grey);
}

void renderGlyph(FontFace* face, char32_t c, bool antialiased, FontGlyph* glyph) {
  FT_Face ft = face->ft;
  FT_UInt index = FT_Get_Char_Index(ft, c);
  if (FT_Load_Glyph(ft, index, antialiased ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO) != 0) return;
  FT_GlyphSlot slot = ft->glyph;
  if (face->embolden) FT_GlyphSlot_Embolden(slot);
  if (face->oblique) FT_GlyphSlot_Oblique(slot);
  glyph->advance = int((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return;
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  copyCoverage(library(), slot->bitmap, glyph);
}

int channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

// Blends coverage of the text colour over what is there, as GDI does for
// overlapping glyphs of one colour.
uint32_t blend(uint32_t under, uint32_t colour, int coverage) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int d = channel(under, shift);
    result |= uint32_t(d + (channel(colour, shift) - d) * coverage / 255) << shift;
  }
  return result;
}

void fillBlack(const TextBitmap& bitmap, const PixelRect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    std::fill_n(bitmap.pixels + size_t(y) * bitmap.width + r.left, r.right - r.left, 0u);
}

void blitGlyph(const TextBitmap& bitmap, const PixelRect& r, const FontGlyph& g, long left, long top, uint32_t colour) {
  long x0 = std::max<long>(left, r.left), x1 = std::min<long>(left + g.width, r.right);
  long y0 = std::max<long>(top, r.top), y1 = std::min<long>(top + g.rows, r.bottom);
  for (long y = y0; y < y1; ++y) {
    const uint8_t* source = g.coverage.data() + size_t(y - top) * g.width;
    uint32_t* target = bitmap.pixels + size_t(y) * bitmap.width;
    for (long x = x0; x < x1; ++x) {
      int coverage = source[x - left];
      if (coverage != 0) target[x] = blend(target[x], colour, coverage);
    }
  }
}

std::string cacheKey(const SystemFontSpec& spec) {
  return spec.faceName + '\0' + std::to_string(spec.height) + ',' + std::to_string(effectiveWeight(spec)) + ',' +
         (spec.italic ? "i" : "") + ',' + std::to_string(int(spec.quality));
}

}  // namespace

SystemFont* SystemFont::find(const SystemFontSpec& spec) {
  std::string key = cacheKey(spec);
  auto cached = fontCache().find(key);
  if (cached != fontCache().end()) return cached->second;
  FaceChoice choice;
  if (!matchFace(spec, 0, &choice)) return nullptr;
  // The size depends on the face's cell, so the face is opened once at a
  // provisional size to read it.
  FontFace* probe = openFace(choice, kDefaultCellHeight);
  if (probe == nullptr) return nullptr;
  int pixelsPerEm = pixelsPerEmFor(probe->ft, spec.height);
  FontFace* face = openFace(choice, pixelsPerEm);
  if (face == nullptr) return nullptr;
  auto* font = new SystemFont(spec, face, pixelsPerEm);
  fontCache()[key] = font;
  return font;
}

SystemFont::SystemFont(const SystemFontSpec& spec, FontFace* face, int pixelsPerEm)
    : spec_(spec),
      face_(face),
      pixelsPerEm_(pixelsPerEm),
      metrics_(metricsOf(face->ft, pixelsPerEm)),
      glyphs_(new GlyphCache) {}

const std::string& SystemFont::familyName() const { return face_->family; }

FontFace* SystemFont::faceFor(char32_t c) {
  if (FT_Get_Char_Index(face_->ft, c) != 0) return face_;
  if (isSurrogate(c)) return nullptr;
  FaceChoice choice;
  if (!matchFace(spec_, c, &choice)) return nullptr;
  FontFace* fallback = openFace(choice, pixelsPerEm_);
  return fallback != nullptr && FT_Get_Char_Index(fallback->ft, c) != 0 ? fallback : nullptr;
}

const FontGlyph& SystemFont::glyph(char32_t c) {
  auto cached = glyphs_->find(c);
  if (cached != glyphs_->end()) return cached->second;
  FontGlyph& made = (*glyphs_)[c];
  made = FontGlyph{faceFor(c), 0, 0, 0, 0, 0, {}};
  // The missing-glyph box of the font's own face stands for characters no
  // face has (FT_Get_Char_Index gives glyph 0 for them).
  renderGlyph(made.face != nullptr ? made.face : face_, c, spec_.quality != FontQuality::Default, &made);
  return made;
}

std::string SystemFont::familyFor(char32_t c) {
  const FontGlyph& g = glyph(c);
  return g.face != nullptr ? g.face->family : "";
}

TextExtent SystemFont::measure(const char16_t* text, int length) {
  long width = 0;
  for (int i = 0; i < length;) width += glyph(nextCodePoint(text, length, &i)).advance;
  return TextExtent{int(std::min<long>(width, 0x7FFFFFFF)), metrics_.height};
}

void SystemFont::draw(const TextBitmap& bitmap, const PixelRect& clip, int x, int y, const char16_t* text, int length,
                      uint32_t colour) {
  PixelRect r{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, bitmap.width),
              std::min(clip.bottom, bitmap.height)};
  if (r.left >= r.right || r.top >= r.bottom) return;
  fillBlack(bitmap, r);
  long pen = x;
  long baseline = long(y) + metrics_.ascent;
  // A glyph reaches at most about an em left of its pen, so the walk can
  // stop once the pen is that far right of the clip.
  for (int i = 0; i < length && pen <= long(r.right) + 2 * pixelsPerEm_;) {
    const FontGlyph& g = glyph(nextCodePoint(text, length, &i));
    blitGlyph(bitmap, r, g, pen + g.left, baseline - g.top, colour);
    pen += g.advance;
  }
}

}  // namespace os
