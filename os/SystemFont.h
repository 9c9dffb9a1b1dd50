// System fonts: text measured and drawn the way GDI does it for the
// toolkit's shared text bitmap, here with FreeType and fontconfig.
//
// A font is asked for with the parameters of a GDI font (face name, height
// with the GDI sign convention, weight, italic, output quality); fontconfig
// picks the face, so "Arial", "Times New Roman" and "Courier New" come out
// as their metric-compatible free faces when the originals are missing, and
// an unknown name gives fontconfig's default face. Characters the face
// lacks are taken from the face fontconfig offers for them; when no face
// has one, the chosen face's missing-glyph box stands for it.
//
// Like GDI's ExtTextOutW and GetTextExtentPoint32W: no kerning, no
// shaping; every character advances by its hinted, whole-pixel advance, so
// the measured width is the sum of the drawn advances. Drawing is opaque
// and clipped: the clip rectangle is first filled with black, then glyph
// coverage is blended over it in the text colour, leaving the top byte 0.
// The toolkit's shared 800 x 80 text bitmap is drawn as GDI's top-aligned
// ExtTextOutW would: the y given is the top of the cell, and a grey text
// colour gives coverage scaled by that grey in every channel.
// Underline and strike-out are not offered. ClearType quality draws
// grey-scale antialiased text, as the callers read one channel only.
//
// Fonts are cached by their parameters and live for the whole process.
// Main thread only: the caches and the FreeType library are unsynchronised.
#pragma once
#include <cstdint>
#include <string>

namespace os {

// The GDI output qualities the toolkit uses (DEFAULT_QUALITY means no
// antialiasing here).
enum class FontQuality { Default, Antialiased, ClearType };

struct SystemFontSpec {
  std::string faceName;  // 8-bit text (ISO-8859-1), as CreateFontA takes it
  int height = 0;        // < 0: character (em) height, > 0: cell height, 0: default
  int weight = 400;      // 0 counts as 400; 600 and above is bold
  bool italic = false;
  FontQuality quality = FontQuality::Default;
};

struct FontMetrics {
  int ascent;   // top of the cell to the baseline
  int descent;  // baseline to the bottom of the cell
  int height;   // ascent + descent
};

struct TextExtent {
  int width;
  int height;  // the font's cell height, whatever the text
};

// A top-down 32-bit pixel buffer, rows of width pixels with no padding,
// each pixel 0x00RRGGBB.
struct TextBitmap {
  uint32_t* pixels;
  int width;
  int height;
};

// Right and bottom are exclusive.
struct PixelRect {
  int left, top, right, bottom;
};

struct FontFace;
struct FontGlyph;
class GlyphCache;

class SystemFont {
 public:
  // The font for these parameters, made on first use; nullptr only when
  // fontconfig offers no face at all.
  static SystemFont* find(const SystemFontSpec& spec);

  const FontMetrics& metrics() const { return metrics_; }
  // The family fontconfig chose for the font's own characters.
  const std::string& familyName() const;
  // The family that draws code point c (after fallback), or "" when none
  // has it and the missing-glyph box is drawn.
  std::string familyFor(char32_t c);

  TextExtent measure(const char16_t* text, int length);
  // Draws text with the top of its cell at (x, y), clipped to clip and to
  // the bitmap; colour is 0xRRGGBB.
  void draw(const TextBitmap& bitmap, const PixelRect& clip, int x, int y, const char16_t* text, int length,
            uint32_t colour);

 private:
  SystemFont(const SystemFontSpec& spec, FontFace* face, int pixelsPerEm);
  const FontGlyph& glyph(char32_t c);
  FontFace* faceFor(char32_t c);

  SystemFontSpec spec_;
  FontFace* face_;
  int pixelsPerEm_;
  FontMetrics metrics_;
  GlyphCache* glyphs_;
};

}  // namespace os
