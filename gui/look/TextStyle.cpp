#include "gui/look/TextStyle.h"

#include <algorithm>

#include "gui/GC.h"
#include "gui/GadgetParameters.h"
#include "gui/Look.h"
#include "gui/look/Font.h"
#include "gui/look/Text.h"
#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_look_TextStyle, gui_LookComponent, gui_look_TextStyle::clinit)

jcharArray* gui_look_TextStyle::ellipsisCharacter;
jcharArray* gui_look_TextStyle::ellipsisDots;

void gui_look_TextStyle::clinit() {
  ellipsisCharacter = jNewArray<jchar>(1);
  ellipsisCharacter->data[0] = 0x2026;
  ellipsisDots = jNewArray<jchar>(3);
  for (jint i = 0; i < 3; i++) ellipsisDots->data[i] = '.';
}

namespace {

bool sameColours(jintArray* a, jintArray* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->length == b->length && std::equal(a->data, a->data + a->length, b->data);
}

}  // namespace

jboolean gui_look_TextStyle::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) {
  params->enterSection("font"_j);
  font = gui_look_Font::fromParameters(env, params);
  underline = (params->getInt("style"_j, 0) & 4) != 0;
  params->leaveSection();
  if (font == nullptr) return false;
  java_lang_String* colourText = params->get("color"_j);
  if (colourText != nullptr && colourText->length() > 1 && colourText->charAt(0) == '*') {
    colours = gui_Look::parseColorList(colourText, 1, '|');
    colour = colours->data[0];
  } else {
    colour = gui_Look::parseColor(colourText);
  }
  shadow = gui_Look::parseColor(params->get("shadow"_j));
  background = gui_Look::parseColor(params->get("bgnd"_j));
  xAnchor = gui_InitStringTokenizer::parseDirectionalAnchor(params->get("x"_j), rtl);
  yAnchor = gui_InitStringTokenizer::parseAnchor(params->get("y"_j));
  width = params->getInt("w"_j, 0);
  return true;
}

jint gui_look_TextStyle::measure(gui_look_Text* text) {
  if (font == nullptr || text == nullptr || text->length == 0) return 0;
  jint block = text->measureBlock(font);
  jint w = padForAnchor(xAnchor, block & 0xFFFF);
  jint h = padForAnchor(yAnchor, jint(uint32_t(block) >> 16));
  return w + (h << 16);
}

jint gui_look_TextStyle::measureWithShadow(gui_look_Text* text) {
  jint size = measure(text);
  if (size != 0 && shadow != 0) size += font->shadowX + (font->shadowY << 16);
  return size;
}

jint gui_look_TextStyle::availableWidth(jint boxWidth) {
  jint w = width <= 0 ? width + boxWidth : width;
  jint n = xAnchor >> 2;
  switch (xAnchor & 3) {
    case 0:
    case 1:
      return w - n;
    case 2:
      return w - 2 * std::abs(n);
    default:
      return 2 * std::min(w - n, n);
  }
}

void gui_look_TextStyle::chooseEllipsis() {
  ellipsis = font->hasGlyph(0x2026) ? ellipsisCharacter : ellipsisDots;
  ellipsisWidth = font->charsWidth(ellipsis, 0, ellipsis->length);
}

jboolean gui_look_TextStyle::paintText(gui_GC* gc, jint x, jint y, jint w, jint h, gui_look_Text* text,
                                       jint textColour, jint alphaScale) {
  if (font == nullptr || text == nullptr || text->length == 0) return true;
  if (background != 0 && gc->setColor(background, alphaScale)) gc->fillRect(x, y, w, h);
  jint count = text->length;
  jint textWidth = text->width(font);
  jint available = availableWidth(w);
  jint e = 0;
  jboolean cut = false;
  if (available < textWidth) {
    if (ellipsis == nullptr) chooseEllipsis();
    jint fit = text->fit(font, textWidth, available - ellipsisWidth);
    // A text that is never cut says so, and is drawn whole.
    if (fit != gui_look_Text::NO_CUT) {
      cut = true;
      e = ellipsisWidth;
      count = fit >> 16;
      textWidth = fit & 0xFFFF;
    }
  }
  jint left = x + alignInSpace(xAnchor, e + textWidth, w);
  jint baseline = y + alignInSpace(yAnchor, font->lineHeight, h) + font->ascent;
  jboolean rtl = gc->rtl;
  if (shadow != 0 && gc->setColor(shadow, alphaScale)) {
    jint sx = left + font->shadowX, sy = baseline + font->shadowY;
    if (underline) gc->fillRect(sx, sy + font->underlineOffset, e + textWidth, font->underlineThickness);
    if (!font->colourFont) {
      text->draw(gc, sx + (rtl ? e : 0), sy, count, font, textWidth);
      if (cut) font->drawChars(gc, ellipsis, 0, ellipsis->length, sx + (rtl ? 0 : textWidth), sy, e);
    }
  }
  jint c = textColour != 0 ? textColour : colour;
  if (c != 0) {
    if (!gc->setColor(c, alphaScale)) return !cut;
    if (underline) gc->fillRect(left, baseline + font->underlineOffset, e + textWidth, font->underlineThickness);
  } else if (font->colourFont) {
    jint f = alphaScale & 0xFF;
    gc->colour = (f > 128 ? f - 1 : f) << 24;
  } else {
    return !cut;
  }
  drawText(gc, text, count, textWidth, left, baseline, cut);
  return !cut;
}

// The style's colour list is the drawing context's while the layers of a
// bitmap font pick their colours from it.
void gui_look_TextStyle::drawText(gui_GC* gc, gui_look_Text* text, jint count, jint textWidth, jint left,
                                  jint baseline, jboolean cut) {
  jintArray* previous = gc->colours;
  gc->colours = colours;
  jboolean rtl = gc->rtl;
  text->draw(gc, rtl && cut ? left + ellipsisWidth : left, baseline, count, font, textWidth);
  if (cut) font->drawChars(gc, ellipsis, 0, ellipsis->length, rtl ? left : left + textWidth, baseline, ellipsisWidth);
  gc->colours = previous;
}

jboolean gui_look_TextStyle::isSameAs(gui_look_TextStyle* other) {
  return other != nullptr && font == other->font && underline == other->underline && colour == other->colour &&
         shadow == other->shadow && background == other->background && xAnchor == other->xAnchor &&
         yAnchor == other->yAnchor && width == other->width && sameColours(colours, other->colours);
}
