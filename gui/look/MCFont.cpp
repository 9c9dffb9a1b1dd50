/*
 * Draws characters from cells of a picture, with a binary table giving widths, metrics and
 * kerning. fromSpec loads one layer, or several linked into a chain around a main one. For each
 * layer the constructor prepares the picture, then reads the table and assigns cells to codes.
 * After that glyphIndex decides how a character is handled, and measuring and drawing both follow
 * its answer. Kerning is looked up separately: drawGlyph returns the advance without it.
 */
#include "gui/look/MCFont.h"

#include <algorithm>

#include "gui/GC.h"
#include "gui/look/FontEnvironment.h"
#include "lib/util/StringParser.h"
#include "platform/Resource.h"
#include "runtime/CharAttributes.h"
#include "platform/image/Image.h"
#include "platform/image/pop/Mono.h"
#include "platform/image/pop/MonoAlpha.h"
#include "platform/image/pop/MonoEx.h"
#include "platform/image/pop/MonoExAlpha.h"

J_DEFINE_CLASS(gui_look_MCFont, gui_LookComponent, gui_look_MCFont::clinit)

rt_image_pop_Mono* gui_look_MCFont::monoPop;
rt_image_pop_MonoAlpha* gui_look_MCFont::monoAlphaPop;
rt_image_pop_MonoEx* gui_look_MCFont::monoExPop;
rt_image_pop_MonoExAlpha* gui_look_MCFont::monoExAlphaPop;

void gui_look_MCFont::clinit() {
  monoPop = jnew<rt_image_pop_Mono>();
  monoAlphaPop = jnew<rt_image_pop_MonoAlpha>();
  monoExPop = jnew<rt_image_pop_MonoEx>();
  monoExAlphaPop = jnew<rt_image_pop_MonoExAlpha>();
}

namespace {

// Table indices start at 0, so negative values are free for markers and index >= 0 is the test for
// a character with a cell.
constexpr jint kNoGlyph = -1;
// What glyphIndex answers for the characters that are present but not in
// the table.
constexpr jint kSpace = -2;
constexpr jint kPositioning = -3;
constexpr jint kEllipsis = -4;

// "a.png" -> "a.fmc"; a name without '.' gives "fmc".
java_lang_String* tableNameFor(java_lang_String* imageName) {
  jint dot = imageName->lastIndexOf('.');
  auto* name = jnew<java_lang_StringBuffer>();
  if (dot >= 0) name->append(imageName->substring(0, dot + 1));
  return name->append("fmc")->toString();
}

jint signedByte(uint8_t b) { return jint(int8_t(b)); }

}  // namespace

// ---- loading ---------------------------------------------------------------

gui_look_MCFont* gui_look_MCFont::fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec) {
  // No bar means a single picture name, two or more mean layers; a lone bar gives null.
  jint bar = spec->indexOf('|');
  if (bar < 0) return loadLayer(env, spec);
  if (spec->lastIndexOf('|') == bar) return nullptr;
  return fromLayers(env, spec, bar);
}

gui_look_MCFont* gui_look_MCFont::loadLayer(gui_look_FontEnvironment* env, java_lang_String* name) {
  auto* image = static_cast<rt_image_Image*>(env->getLook(gui_look_FontEnvironment::LOOK_RESOURCE, name));
  java_lang_String* tableName = tableNameFor(name);
  java_lang_Object* table = env->getLook(gui_look_FontEnvironment::LOOK_RESOURCE, tableName);
  if (image == nullptr || table == nullptr || table->getClass() != &rt_Resource::classRecord ||
      image->getClass() != &rt_image_Image::classRecord)
    jThrow(jnew<java_io_IOException>(
        jnew<java_lang_StringBuffer>()->append("font without picture or table: ")->append(name)->toString()));
  auto* entry = static_cast<rt_Resource*>(table);
  return jnew<gui_look_MCFont>(image, entry->data, entry->offset, entry->length, tableName);
}

// Layers are drawn in the order listed: those before the main layer hang
// below it as a chain of under layers, those after as over layers.
gui_look_MCFont* gui_look_MCFont::fromLayers(gui_look_FontEnvironment* env, java_lang_String* spec, jint bar) {
  // For "big_|1:shadow|*face|.png" the prefix is "big_" and the suffix ".png". The layers are
  // big_shadow.png, with colour index 1, and big_face.png, the main one, which gets the shadow as
  // its under layer.
  java_lang_String* prefix = spec->substring(0, bar);
  jint lastBar = spec->lastIndexOf('|');
  java_lang_String* suffix = spec->substring(lastBar + 1);
  gui_look_MCFont* main = nullptr;
  gui_look_MCFont* previous = nullptr;
  gui_look_MCFont* lastLayer = nullptr;
  bool mainChosen = false;
  for (jint from = bar + 1; from <= lastBar;) {
    jint to = spec->indexOf('|', from);
    java_lang_String* part = spec->substring(from, to);
    from = to + 1;
    bool isMain = part->length() > 0 && part->charAt(0) == '*';
    jint at = isMain ? 1 : 0;
    jint colourIndex = 0;
    jint colon = part->indexOf(':', at);
    if (colon > at) {
      colourIndex = util_StringParser::parseInt(part, at, colon);
      at = colon + 1;
    }
    java_lang_String* name =
        jnew<java_lang_StringBuffer>()->append(prefix)->append(part->substring(at))->append(suffix)->toString();
    gui_look_MCFont* layer = loadLayer(env, name);
    layer->colourIndex = colourIndex;
    // Linked before the main layer is marked, so that the main one still takes its predecessor as
    // under layer; from the next layer on the chain grows through over.
    if (previous != nullptr) {
      if (mainChosen) previous->over = layer;
      else layer->under = previous;
    }
    if (isMain && !mainChosen) {
      main = layer;
      mainChosen = true;
    }
    previous = layer;
    lastLayer = layer;
  }
  // Without a star the last layer is the main one and the others hang below it.
  if (!mainChosen) main = lastLayer;
  return main;
}

gui_look_MCFont::gui_look_MCFont(rt_image_Image* picture, jbyteArray* table, jint offset, jint length,
                                 java_lang_String* tableName)
    : tableName(tableName) {
  // The picture comes first, because placing the cells divides its size.
  useImage(picture);
  readTable(table, offset, length);
}

// Does not return: the checks that call it go on to use the value they have just tested.
void gui_look_MCFont::refuse(const char* reason) {
  jThrow(jnew<java_io_IOException>(jnew<java_lang_StringBuffer>()
                                       ->append("bad font table ")
                                       ->append(tableName)
                                       ->append(": ")
                                       ->append(reason)
                                       ->toString()));
}

// A grey picture is a coverage mask; it gets a view of its own whose one
// palette entry is set to the text colour for every glyph.
void gui_look_MCFont::useImage(rt_image_Image* picture) {
  image = picture;
  jintArray* palette = picture->palette;
  coverageMask = picture->indices != nullptr && palette != nullptr &&
                 (palette->length == 1 || palette == rt_image_Image::greyPalette);
  if (coverageMask) {
    // drawCell writes the palette entry for each glyph, so the view must not share the picture's
    // palette; the indices stay shared.
    image = jnew<rt_image_Image>(picture->width, picture->height, picture->offset, picture->scan, 0);
    image->indices = picture->indices;
    image->palette = jNewArray<jint>(1);
  } else if (picture->pixels == nullptr) {
    // An indexed colour picture is expanded in an image of its own, which leaves the shared
    // picture as it was.
    image = jnew<rt_image_Image>(picture->width, picture->height, picture->offset, picture->scan,
                                 picture->transparency);
    image->indices = picture->indices;
    image->palette = picture->palette;
    image->expandPalette();
  }
}

// Layout: first and last code in two bytes each, high byte first, one width per code, then
// columns, space width, spacing, a reserved byte, ascent and an optional flags byte. Codes 32 to
// 126 make n = 95, so at least 104 bytes are needed, the flags are at offset 104 and kerning
// starts at 105.
void gui_look_MCFont::readTable(jbyteArray* table, jint offset, jint length) {
  // Subtracting avoids the overflow that offset + length could have.
  if (offset < 0 || length < 0 || offset > table->length - length) refuse("outside its file");
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(table->data) + offset;
  if (length < 4) refuse("too short");
  first = bytes[0] << 8 | bytes[1];
  last = bytes[2] << 8 | bytes[3];
  if (last < first) refuse("last code below the first");
  jint n = last - first + 1;
  if (length < 9 + n) refuse("too short for its codes");
  widths = jNewArray<jbyte>(n);
  std::copy(bytes + 4, bytes + 4 + n, reinterpret_cast<uint8_t*>(widths->data));
  jint columns = bytes[4 + n];
  spaceWidth = signedByte(bytes[5 + n]);
  spacing = signedByte(bytes[6 + n]);
  reserved = signedByte(bytes[7 + n]);
  ascent = signedByte(bytes[8 + n]);
  jint flags = length > 9 + n ? bytes[9 + n] : 0;
  if (columns == 0) refuse("no columns");
  // Width 0 marks a code without a glyph, and such codes take no cell in the picture.
  jint glyphCount = 0;
  for (jint i = 0; i < n; i++)
    if (widths->data[i] != 0) glyphCount++;
  placeCells(glyphCount, columns);
  if (flags & FLAG_KERNING) readKerning(bytes, 10 + n, length);
  if (flags & FLAG_BORROW_UPPER_CASE) borrowUpperCase();
}

void gui_look_MCFont::placeCells(jint glyphCount, jint columns) {
  cellWidth = image->width / columns;
  // Rounds up to whole rows: 95 glyphs in 16 columns take 6, so a picture 96 pixels high has cells
  // 16 high.
  jint rows = std::max(1, (glyphCount + columns - 1) / columns);
  cellHeight = image->height / rows;
  if (cellWidth == 0 || cellHeight == 0) refuse("more cells than its picture has pixels");
  jint n = last - first + 1;
  positions = jNewArray<jint>(n);
  jint cell = 0;
  for (jint i = 0; i < n; i++) {
    jint width = uint8_t(widths->data[i]);
    if (width == 0) continue;
    if (width > cellWidth) refuse("a glyph wider than its cell");
    // Source y goes in the upper 16 bits and x in the lower. With cells 10 x 16 in 16 columns,
    // cell 17 is at x 10, y 16.
    positions->data[i] = (cell / columns * cellHeight) << 16 | (cell % columns * cellWidth);
    cell++;
  }
}

void gui_look_MCFont::readKerning(const uint8_t* bytes, jint at, jint end) {
  // Reads a number of 7 bits per byte, highest part first, whose top bit says that more follows:
  // 0x81 0x20 is 1 * 128 + 32 = 160. Three bytes is the limit.
  auto number = [&]() -> jint {
    jint value = 0;
    for (jint digits = 0;; digits++) {
      if (at >= end) refuse("kerning past the end of the table");
      if (digits == 3) refuse("kerning code out of range");
      uint8_t b = bytes[at++];
      value = value << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
  };
  jint count = number();
  // Each entry takes at least three bytes: refuse a count the table cannot
  // hold before making room for it.
  if (count > (end - at) / 3) refuse("kerning past the end of the table");
  kerningTable = jNewArray<jint>(2 * count);
  int64_t previousKey = -1;
  for (jint i = 0; i < count; i++) {
    jint firstCode = number();
    jint second = number();
    if (firstCode > 0xFFFF || second > 0xFFFF) refuse("kerning code out of range");
    if (at >= end) refuse("kerning past the end of the table");
    jint key = (firstCode << 16) + second;
    // kerning searches by halving, so the keys must rise strictly; this also refuses a pair given
    // twice. The pair A, V has the key 65 * 65536 + 86 = 4259926.
    if (key <= previousKey) refuse("kerning out of order");
    previousKey = key;
    kerningTable->data[2 * i] = key;
    kerningTable->data[2 * i + 1] = signedByte(bytes[at++]);
  }
}

// Lower-case letters without a glyph take the glyph of their upper-case
// letter; the table grows at its top end when the borrowed codes lie past it.
void gui_look_MCFont::borrowUpperCase() {
  jint n = last - first + 1;
  jint low = 0x10000, high = -1;
  for (jint i = 0; i < n; i++) {
    jchar upper = jchar(first + i);
    jchar lower = jCharLowerCase(upper);
    if (widths->data[i] == 0 || lower == upper) continue;
    if (lower < first || lower > last || widths->data[lower - first] == 0) {
      low = std::min(low, jint(lower));
      high = std::max(high, jint(lower));
    }
  }
  if (high < 0) return;
  // With codes 32 to 90 and glyphs for A to Z only, high is 122 and the table grows from 59 to 91
  // entries; a, at index 65, then takes the entry of A at 33.
  if (high > last) {
    jint grown = high - first + 1;
    jbyteArray* newWidths = jNewArray<jbyte>(grown);
    jintArray* newPositions = jNewArray<jint>(grown);
    std::copy(widths->data, widths->data + n, newWidths->data);
    std::copy(positions->data, positions->data + n, newPositions->data);
    widths = newWidths;
    positions = newPositions;
    last = high;
  }
  // n is still the old size, so only codes from the original table lend their glyph. Codes below
  // first have no entry and are passed over.
  for (jint code = std::max(low, first); code <= high; code++) {
    jint i = code - first;
    jchar upper = jCharUpperCase(jchar(code));
    if (widths->data[i] != 0 || upper == code || upper < first || upper - first >= n) continue;
    widths->data[i] = widths->data[upper - first];
    positions->data[i] = positions->data[upper - first];
  }
}

// ---- character classes -------------------------------------------------------

// The table index of c's glyph, or one of the markers for characters that
// are present without one.
jint gui_look_MCFont::glyphIndex(jchar c) {
  // Tested before the table, so both spaces take spaceWidth even where the table has a glyph for
  // them.
  if (c == 0x00A0 || c == 0x0020) return kSpace;
  // The font's own glyph comes before the substitutes below, so curly quotes or an ellipsis in the
  // table are used.
  if (c >= first && c <= last && widths->data[c - first] != 0) return c - first;
  if (c >= 0xEE00 && c <= 0xEFFF) return kPositioning;
  if (c >= 0x2018 && c <= 0x201B) return resolve(u'\'');
  if (c >= 0x201C && c <= 0x201F) return resolve(u'"');
  if (c == 0x2026) return hasGlyph(u'.') ? kEllipsis : kNoGlyph;
  return kNoGlyph;
}

// Quotes are looked up again from the space rule on.
jint gui_look_MCFont::resolve(jchar c) {
  if (c == 0x0020) return kSpace;
  if (c >= first && c <= last && widths->data[c - first] != 0) return c - first;
  return kNoGlyph;
}

// Spaces, positioning characters and an ellipsis made of dots count as present although they have
// no cell.
jboolean gui_look_MCFont::hasGlyph(jchar c) { return glyphIndex(c) != kNoGlyph; }

jint gui_look_MCFont::advance(jchar c) { return advanceAt(glyphIndex(c), c); }

// Leaves advance untouched when the character is missing, which tells that case from an advance of
// 0.
jboolean gui_look_MCFont::advanceOf(jchar c, jint* advance) {
  jint index = glyphIndex(c);
  if (index == kNoGlyph) return false;
  *advance = advanceAt(index, c);
  return true;
}

jint gui_look_MCFont::advanceAt(jint index, jchar c) {
  if (index >= 0) return uint8_t(widths->data[index]) + spacing;
  switch (index) {
    case kSpace:
      return spaceWidth;
    case kPositioning:
      // U+EE05 moves 5 pixels forward, U+EF05 moves 5 back.
      return c < 0xEF00 ? (c & 0xFF) : -(c & 0xFF);
    case kEllipsis:
      return 3 * advance(u'.');
    default:
      return 0;
  }
}

jint gui_look_MCFont::kerning(jchar previous, jchar c) {
  if (kerningTable == nullptr) return 0;
  auto find = [&](jint key) -> jint {
    jint lo = 0, hi = kerningTable->length / 2 - 1;
    while (lo <= hi) {
      jint mid = (lo + hi) >> 1;
      jint k = kerningTable->data[2 * mid];
      if (k == key) return mid;
      if (k < key) lo = mid + 1;
      else hi = mid - 1;
    }
    return -1;
  };
  jint pair = find(jint(previous) << 16 | c);
  // An entry whose first code is 0, such as key 86 for V, applies when there is none for the exact
  // pair.
  if (pair < 0) pair = find(c);
  return pair < 0 ? 0 : kerningTable->data[2 * pair + 1];
}

// ---- drawing -----------------------------------------------------------------

jint gui_look_MCFont::drawGlyph(gui_GC* gc, jchar c, jint x, jint y) {
  jint index = glyphIndex(c);
  // Each dot goes through drawGlyph again and so brings its own layers; returning here keeps them
  // from being drawn for the ellipsis as well.
  if (index == kEllipsis) {
    jint a = advance(u'.');
    for (jint i = 0; i < 3; i++) drawGlyph(gc, u'.', x + i * a, y);
    return 3 * a;
  }
  // Each layer looks the character up in its own table. Only this layer's advance is returned, so
  // the others do not alter the spacing.
  if (under != nullptr) under->drawGlyph(gc, c, x, y);
  if (index >= 0) drawCell(gc, index, x, y);
  if (over != nullptr) over->drawGlyph(gc, c, x, y);
  return advance(c);
}

// This layer's colour: the current one, or its entry of the style's list
// (none when the list is missing or too short: the layer is not drawn).
jboolean gui_look_MCFont::layerColour(gui_GC* gc, jint* colour) {
  if (colourIndex <= 0) {
    *colour = gc->colour;
    return true;
  }
  // Only the low four bits select: 17 gives entry 1, and entry 0 is reached through 16, since
  // index 0 itself means the current colour.
  jint entry = colourIndex & 15;
  if (gc->colours == nullptr || entry >= gc->colours->length) return false;
  *colour = gc->colours->data[entry];
  return true;
}

void gui_look_MCFont::drawCell(gui_GC* gc, jint index, jint x, jint y) {
  jint width = uint8_t(widths->data[index]);
  if (x + width <= gc->originX || x >= gc->originX + gc->width) return;
  jint colour;
  if (!layerColour(gc, &colour)) return;
  jint cell = positions->data[index];
  // The unsigned shift keeps a y of 0x8000 or more from turning negative.
  jint sx = cell & 0xFFFF, sy = jint(uint32_t(cell) >> 16);
  jint top = y - ascent;
  bool keepsAlpha = gc->transparency != 0;
  uint32_t alpha = uint32_t(colour) >> 24;
  if (coverageMask) {
    // Set anew before each draw, as the same image serves whatever colour the text has.
    image->palette->data[0] = colour;
    // Alpha 0 counts as opaque, so a plain 0xRRGGBB colour works.
    bool whole = alpha == 0 || alpha == 0xFF;
    rt_image_POP* pop = whole ? (keepsAlpha ? static_cast<rt_image_POP*>(monoAlphaPop) : monoPop)
                              : (keepsAlpha ? static_cast<rt_image_POP*>(monoExAlphaPop) : monoExPop);
    gc->drawImage(image, x, top, sx, sy, width, cellHeight, pop, 0);
  } else if (colourIndex < 0 && gc->colours == nullptr) {
    // For a colour picture the text colour cannot go through a palette, so it is handed over as
    // the last argument.
    rt_image_POP* pop = keepsAlpha ? static_cast<rt_image_POP*>(monoExAlphaPop) : monoExPop;
    gc->drawImage(image, x, top, sx, sy, width, cellHeight, pop, colour);
  } else {
    // Stretches alpha 0 to 255 over 0 to 256: 0xFF becomes 256, while 0x7F stays 127. Only the
    // alpha of the colour is used here.
    jint opacity = alpha >= 0x80 ? jint(alpha) + 1 : jint(alpha);
    gc->drawImage(image, x, top, sx, sy, width, cellHeight, nullptr, opacity);
  }
}
