/*
 * Paints, measures and splits a run of text by passing its text and style to the text classes.
 */
#include "gui/look/LineableText.h"

#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"

J_DEFINE_CLASS(gui_look_LineableText, gui_look_Lineable, nullptr)

gui_look_LineableText::gui_look_LineableText(gui_look_Text* text, jint colour, gui_look_TextStyle* style)
    : text(text), colour(colour), style(style) {}

void gui_look_LineableText::paint(gui_GC* gc, jint x, jint y, jint width, jint height) {
  style->paintText(gc, x, y, width, height, text, colour, 0);
}

jint gui_look_LineableText::width() {
  // A run without style, font or text takes no room.
  if (style == nullptr || style->font == nullptr || text == nullptr) return 0;
  return text->width(style->font);
}

gui_look_Lineable* gui_look_LineableText::split(jint width, jboolean force) {
  if (style == nullptr || style->font == nullptr || text == nullptr) return nullptr;
  gui_look_Text* line = text->split(style->font, width, force);
  if (line == nullptr) return nullptr;
  // The same text coming back means that all of it fitted. Otherwise withText, which a subclass
  // can override, makes the new piece, so a split link stays a link.
  if (line == text) return this;
  return withText(line);
}

gui_look_LineableText* gui_look_LineableText::withText(gui_look_Text* other) {
  return jnew<gui_look_LineableText>(other, colour, style);
}
