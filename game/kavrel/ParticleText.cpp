/*
 * Lends the particles the look framework's fonts: loadStyle finds a style, and the other methods
 * read its font's metrics or paint with it. The style travels as a plain object, so lineHeight,
 * measure and paint cast it unchecked and need a non-null result of loadStyle.
 */
#include "game/kavrel/ParticleText.h"

#include "gui/GC.h"
#include "gui/GadgetParameters.h"
#include "gui/look/Font.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"

J_DEFINE_CLASS(kavrel_ParticleText, kavrel_Particles_Text, nullptr)

java_lang_Object* kavrel_ParticleText::loadStyle(rt_Parameters* graphics, java_lang_String* name) {
  auto* params = jnew<gui_GadgetParameters>(graphics);
  params->enterSection("style"_j);
  params->enterSection(name);
  auto* style = jnew<gui_look_TextStyle>();
  return style->configure(environment, params, false) ? style : nullptr;
}

jint kavrel_ParticleText::lineHeight(java_lang_Object* style) {
  return static_cast<gui_look_TextStyle*>(style)->font->lineHeight;
}

void kavrel_ParticleText::measure(java_lang_Object* style, java_lang_String* text, jintArray* widths) {
  gui_look_Font* font = static_cast<gui_look_TextStyle*>(style)->font;
  // Each character is measured alone, and the shorter of text and array sets the end.
  for (jint i = 0; i < text->length() && i < widths->length; i++) widths->data[i] = font->charsWidth(text->chars + i, 1);
}

// The text at (x, y), left and top aligned whatever the style's anchors say:
// the atlas is cut into glyphs from its left edge.
void kavrel_ParticleText::paint(rt_image_Graphics* g, java_lang_Object* style, java_lang_String* text, jint x, jint y) {
  auto* textStyle = static_cast<gui_look_TextStyle*>(style);
  auto* content = jnew<gui_look_Text>();
  content->setText(text);
  // Painting changes the style object itself, so its anchors are put back for later users of the
  // style.
  jint savedX = textStyle->xAnchor, savedY = textStyle->yAnchor;
  textStyle->xAnchor = textStyle->yAnchor = 0;
  textStyle->paintText(static_cast<gui_GC*>(g), x, y, g->width - x, textStyle->font->lineHeight, content, 0, 0);
  textStyle->xAnchor = savedX;
  textStyle->yAnchor = savedY;
}
