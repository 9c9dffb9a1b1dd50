/*
 * Builds fonts from description strings, and measures and draws text with a bitmap font, a system
 * font or both. With both, characters the bitmap lacks are gathered into runs for the system font.
 * charsWidth and drawChars split text in the same way and have to stay in step, or text would not
 * fill the space measured for it. System runs are rendered into a shared scratch bitmap, copied
 * into a table for reuse and then drawn with the current colour.
 */
#include "gui/look/Font.h"

#include <algorithm>
#include <string>

#include "gui/GC.h"
#include "gui/GadgetParameters.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/MCFont.h"
#include "lib/util/AsynHashtable.h"
#include "lib/util/InitStringTokenizer.h"
#include "os/SystemFont.h"
#include "platform/image/Image.h"
#include "platform/image/pop/Mono.h"
#include "platform/image/pop/MonoAlpha.h"

J_DEFINE_CLASS(gui_look_Font, gui_LookComponent, gui_look_Font::clinit)

util_AsynHashtable* gui_look_Font::familyAliases;
rt_image_Image* gui_look_Font::textBitmap;

void gui_look_Font::clinit() {
  // Keys are lower case because readSystemFont lowers the name before the lookup.
  familyAliases = jnew<util_AsynHashtable>(101, 0.75f);
  familyAliases->put("serif"_j, "Times New Roman"_j);
  familyAliases->put("sansserif"_j, "Arial"_j);
  familyAliases->put("monospaced"_j, "Courier New"_j);
  familyAliases->put("dialog"_j, "Arial"_j);
  familyAliases->put("dialoginput"_j, "Courier New"_j);
  textBitmap = jnew<rt_image_Image>(TEXT_WIDTH, TEXT_HEIGHT, 0);
}

namespace {

bool isEmpty(java_lang_String* s) { return s == nullptr || s->length() == 0; }

java_lang_String* orEmpty(java_lang_String* s) { return s == nullptr ? ""_j : s; }

// An empty range counts as missing, so an absent field and an empty one both give the default.
jint intOr(java_lang_String* s, jint from, jint to, jint otherwise) {
  if (s == nullptr || from >= to) return otherwise;
  return util_StringParser::parseInt(s, from, to);
}

jint intOr(java_lang_String* s, jint otherwise) { return intOr(s, 0, s == nullptr ? 0 : s->length(), otherwise); }

// The view's rectangle in drawing coordinates.
struct Clip {
  jint left, top, right, bottom;
  explicit Clip(gui_GC* gc)
      : left(gc->originX), top(gc->originY), right(gc->originX + gc->width), bottom(gc->originY + gc->height) {}
};

}  // namespace

// ---- building ------------------------------------------------------------------

gui_look_Font* gui_look_Font::fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec) {
  if (env->textImage == nullptr) env->textImage = textBitmap;
  auto* font = jnew<gui_look_Font>();
  font->environment = env;
  // The first plus splits the text: "glyphs+Arial,0,12" takes the bitmap font "glyphs" and the
  // system font "Arial,0,12". A leading '!' turns this off and asks for a bitmap font alone.
  jint plus = spec->indexOf('+');
  if (spec->length() > 0 && spec->charAt(0) != '!' && plus >= 0) {
    auto* bitmap = static_cast<gui_look_MCFont*>(
        env->getLook(gui_look_FontEnvironment::LOOK_BITMAP_FONT, spec->substring(0, plus)));
    auto* system = static_cast<gui_look_Font*>(env->getLook(gui_look_FontEnvironment::LOOK_FONT, spec->substring(plus + 1)));
    if (bitmap == nullptr) return system;
    // The bitmap's metrics go in first so that the system font's line height, ascent and size can
    // replace them; without a system font they stay.
    font->useBitmap(bitmap);
    if (system != nullptr) font->copySystemPart(system);
    return font;
  }
  auto* tokens = jnew<gui_InitStringTokenizer>(spec, ',');
  java_lang_String* name = tokens->nextToken();
  jint style = tokens->nextInt(0);
  java_lang_String* sizeText = tokens->nextToken();
  java_lang_String* height = tokens->nextToken();
  java_lang_String* ascentText = tokens->nextToken();
  java_lang_String* antialiasText = tokens->nextToken();
  if (name == nullptr) return nullptr;
  if (name->charAt(0) == '!') {
    font->readBitmapOnly(env, name->substring(1), style, sizeText, height, ascentText);
    return font->bitmap == nullptr ? nullptr : font;
  }
  font->readSystemFont(name, style, sizeText, height, ascentText, antialiasText);
  return font->system == nullptr ? nullptr : font;
}

gui_look_Font* gui_look_Font::fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params) {
  java_lang_String* name = params->get("name"_j);
  if (isEmpty(name) || name->equals("-"_j)) return nullptr;
  auto* spec = jnew<java_lang_StringBuffer>();
  // Name "Arial", style 1 and size "12/1" give "Arial,1,12/1,,,", in the field order fromSpec
  // reads. The mask keeps the bold and italic bits, so other bits do not make separate fonts out
  // of equal ones.
  spec->append(name)->append(u',')->append(params->getInt("style"_j, 0) & 3)->append(u',');
  spec->append(orEmpty(params->get("size"_j)))->append(u',')->append(orEmpty(params->get("h"_j)))->append(u',');
  spec->append(orEmpty(params->get("y"_j)))->append(u',')->append(orEmpty(params->get("aa"_j)));
  return static_cast<gui_look_Font*>(
      gui_look_FontEnvironment::of(env)->getLook(gui_look_FontEnvironment::LOOK_FONT, spec->toString()));
}

// "size/shadowX/shadowY"; the shadow falls about a sixteenth of the size
// away, a little further for bold text.
void gui_look_Font::readSizeAndShadow(java_lang_String* sizeText, jint defaultSize, jboolean bold) {
  jint length = sizeText == nullptr ? 0 : sizeText->length();
  jint slash = sizeText == nullptr ? -1 : sizeText->indexOf('/');
  jint sizeEnd = slash < 0 ? length : slash;
  size = intOr(sizeText, 0, sizeEnd, defaultSize);
  // Plain text of size 12 gets (14 + 12) >> 4 = 1, and size 18 gets 2; bold reaches 2 at size 16,
  // where plain text still has 1.
  shadowX = ((bold ? 16 : 14) + size) >> 4;
  if (slash < 0) {
    shadowY = shadowX;
    return;
  }
  jint second = sizeText->indexOf('/', slash + 1);
  jint xEnd = second < 0 ? length : second;
  // "20/2/3" gives size 20 and a shadow 2 across and 3 down; with "20/2" the 2 serves for both. In
  // "12//3" the empty middle keeps the computed value.
  shadowX = intOr(sizeText, slash + 1, xEnd, shadowX);
  shadowY = second < 0 ? shadowX : intOr(sizeText, second + 1, length, shadowX);
}

void gui_look_Font::readSystemFont(java_lang_String* name, jint style, java_lang_String* sizeText,
                                   java_lang_String* height, java_lang_String* ascentText,
                                   java_lang_String* antialiasText) {
  jboolean bold = (style & 1) != 0;
  readSizeAndShadow(sizeText, 12, bold);
  // Smoothing is on by default from size 18, or from 14 for bold. An explicit value overrides
  // this: below 0 asks for ClearType, 0 for the default quality.
  antialias = intOr(antialiasText, size >= (bold ? 14 : 18) ? 1 : 0);
  auto* alias = static_cast<java_lang_String*>(familyAliases->get(name->toLowerCase()));
  if (alias != nullptr) name = alias;
  os::SystemFontSpec spec;
  char* face = name->toAnsi();
  spec.faceName = face;
  spec.height = -size;
  spec.weight = bold ? 700 : 400;
  spec.italic = (style & 2) != 0;
  spec.quality = antialias < 0   ? os::FontQuality::ClearType
                 : antialias > 0 ? os::FontQuality::Antialiased
                                 : os::FontQuality::Default;
  system = os::SystemFont::find(spec);
  if (system == nullptr) return;
  const os::FontMetrics& metrics = system->metrics();
  lineHeight = intOr(height, metrics.height);
  ascent = intOr(ascentText, metrics.ascent);
  // If the layout asks for ascent 10 and the font has 12, the shift is 2; renderedRun draws the
  // text that much higher so that its baseline falls where ascent says.
  baselineShift = metrics.ascent - ascent;
}

void gui_look_Font::readBitmapOnly(gui_look_FontEnvironment* env, java_lang_String* bitmapSpec, jint style,
                                   java_lang_String* sizeText, java_lang_String* height,
                                   java_lang_String* ascentText) {
  auto* font = static_cast<gui_look_MCFont*>(env->getLook(gui_look_FontEnvironment::LOOK_BITMAP_FONT, bitmapSpec));
  if (font == nullptr) return;
  // This comes before the texts are read, because it sets size, line height and ascent, which they
  // may then override.
  useBitmap(font);
  readSizeAndShadow(sizeText, font->cellHeight, (style & 1) != 0);
  lineHeight = intOr(height, font->cellHeight);
  ascent = intOr(ascentText, font->ascent);
}

void gui_look_Font::useBitmap(gui_look_MCFont* font) {
  bitmap = font;
  colourFont = !font->coverageMask;
  lineHeight = font->cellHeight;
  ascent = font->ascent;
  size = font->cellHeight;
}

void gui_look_Font::copySystemPart(gui_look_Font* other) {
  system = other->system;
  lineHeight = other->lineHeight;
  ascent = other->ascent;
  size = other->size;
  underlineOffset = other->underlineOffset;
  underlineThickness = other->underlineThickness;
  shadowX = other->shadowX;
  shadowY = other->shadowY;
  antialias = other->antialias;
}

// ---- measuring -------------------------------------------------------------------

jboolean gui_look_Font::hasGlyph(jchar c) { return system != nullptr || (bitmap != nullptr && bitmap->hasGlyph(c)); }

jint gui_look_Font::systemWidth(const jchar* chars, jint length) {
  // Without a system font, characters the bitmap lacks take no width, which matches drawChars
  // skipping them.
  if (system == nullptr || length <= 0) return 0;
  return system->measure(chars, length).width;
}

jint gui_look_Font::charsWidth(const jchar* chars, jint length) {
  if (bitmap == nullptr) return systemWidth(chars, length);
  jint width = 0;
  jchar previous = 0xFFFF;
  jint runStart = -1;
  for (jint i = 0; i < length; i++) {
    jchar c = chars[i];
    width += bitmap->kerning(previous, c);
    previous = c;
    jint advance;
    if (bitmap->advanceOf(c, &advance)) {
      // A run of missing characters is measured in one piece when the next bitmap character ends
      // it, or after the loop if the text ends first.
      if (runStart >= 0) width += systemWidth(chars + runStart, i - runStart);
      runStart = -1;
      width += advance;
    } else if (runStart < 0) {
      runStart = i;
    }
  }
  if (runStart >= 0) width += systemWidth(chars + runStart, length - runStart);
  return width;
}

// ---- drawing ---------------------------------------------------------------------

jint gui_look_Font::drawChars(gui_GC* gc, const jchar* chars, jint length, jint x, jint y, jint width) {
  if (length <= 0) return 0;
  Clip clip(gc);
  jint top = y - ascent;
  // y is the baseline. Text outside the view is skipped, with 2 pixels to spare for the margin
  // around a rendered run. The result is then 0, so it can't serve as a measure of the text.
  if (top + lineHeight + 2 <= clip.top || top - 2 >= clip.bottom) return 0;
  if (x >= clip.right + 2 || (width > 0 && x + width + 2 <= clip.left)) return 0;
  if (bitmap == nullptr) {
    if (width <= 0) width = systemWidth(chars, length);
    drawSystemRun(gc, chars, length, x, y, width);
    return width;
  }
  jint start = x;
  jchar previous = 0xFFFF;
  jint runStart = -1;
  // Stopping at the right edge means the returned width covers the characters walked, which may
  // not be the whole text.
  for (jint i = 0; i < length && x < clip.right + 2; i++) {
    jchar c = chars[i];
    x += bitmap->kerning(previous, c);
    previous = c;
    if (!bitmap->hasGlyph(c)) {
      if (runStart < 0 && system != nullptr) runStart = i;
      continue;
    }
    if (runStart >= 0) {
      jint runWidth = systemWidth(chars + runStart, i - runStart);
      drawSystemRun(gc, chars + runStart, i - runStart, x, y, runWidth);
      x += runWidth;
      runStart = -1;
    }
    x += bitmap->drawGlyph(gc, c, x, y);
  }
  if (runStart >= 0) {
    jint runWidth = systemWidth(chars + runStart, length - runStart);
    drawSystemRun(gc, chars + runStart, length - runStart, x, y, runWidth);
    x += runWidth;
  }
  return x - start;
}

// The run's coverage at the grey level the colour's alpha asks for, drawn
// whole once (clamped to the text bitmap, margin included) and kept.
rt_image_Image* gui_look_Font::renderedRun(const jchar* chars, jint length, jint width, jint grey) {
  auto* key = jnew<java_lang_StringBuffer>(length + 1);
  // The three bytes of grey are equal, so the lowest one is enough: 0x808080 becomes 0x80. The key
  // names no font, so the table must not be shared between fonts.
  key->append(jchar(grey & 0xFF));
  for (jint i = 0; i < length; i++) key->append(chars[i]);
  java_lang_String* name = key->toString();
  if (renderedRuns == nullptr) renderedRuns = jnew<util_AsynHashtable>(101, 0.75f);
  auto* run = static_cast<rt_image_Image*>(renderedRuns->get(name));
  if (run != nullptr) return run;
  // A run 30 wide with line height 15 takes 34 by 19 pixels, with 2 spare on each side.
  jint runWidth = std::min(width + 4, jint(TEXT_WIDTH));
  jint runHeight = std::min(lineHeight + 4, jint(TEXT_HEIGHT));
  jint* shared = textBitmap->pixels->data;
  os::TextBitmap target{reinterpret_cast<uint32_t*>(shared), TEXT_WIDTH, TEXT_HEIGHT};
  system->draw(target, os::PixelRect{0, 0, runWidth, runHeight}, 2, 2 - baselineShift, chars, length,
               uint32_t(grey) & 0xFFFFFFu);
  run = jnew<rt_image_Image>(runWidth, runHeight, 0);
  // The pixels must be copied out, as the next run to be rendered reuses the same bitmap. Rows lie
  // TEXT_WIDTH apart there and runWidth apart in the copy.
  for (jint row = 0; row < runHeight; row++)
    std::copy(shared + row * TEXT_WIDTH, shared + row * TEXT_WIDTH + runWidth, run->pixels->data + row * runWidth);
  // A full table is emptied as a whole, before the put, so that the new run is kept.
  if (renderedRuns->count >= MAX_KEPT_RUNS) renderedRuns->clear();
  renderedRuns->put(name, run);
  return run;
}

void gui_look_Font::drawSystemRun(gui_GC* gc, const jchar* chars, jint length, jint x, jint y, jint width) {
  if (system == nullptr || length <= 0) return;
  Clip clip(gc);
  // The four edges below are counted from the corner of the rendered run. With x 10 and the view
  // starting at 15, originX is 8 and left is 7, so 7 columns are cut off.
  jint originX = x - 2, originY = y - ascent - 2;
  jint left = std::max(0, clip.left - originX);
  jint right = std::min({width + 4, clip.right - originX, jint(TEXT_WIDTH)});
  jint top = std::max(0, clip.top - originY);
  jint bottom = std::min({lineHeight + 4, clip.bottom - originY, jint(TEXT_HEIGHT)});
  if (left >= right || top >= bottom) return;
  jint alpha = jint(uint32_t(gc->colour) >> 24);
  // The colour's strength goes into the grey level: alpha 0x80 gives 0x808080. Alpha 0 counts as
  // full strength, so colours without an alpha byte still show.
  jint grey = alpha == 0 ? 0xFFFFFF : alpha * 0x010101;
  rt_image_Image* run = renderedRun(chars, length, width, grey);
  // The area read must lie inside the image that came back.
  right = std::min(right, run->width);
  bottom = std::min(bottom, run->height);
  if (left >= right || top >= bottom) return;
  rt_image_POP* pop = gc->transparency != 0 ? static_cast<rt_image_POP*>(gui_look_MCFont::monoAlphaPop)
                                            : gui_look_MCFont::monoPop;
  gc->drawImage(run, originX + left, originY + top, left, top, right - left, bottom - top, pop, gc->colour);
}
