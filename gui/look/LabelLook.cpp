/*
 * Paints a gadget's text through a text style, on one line or wrapped. configure has to succeed
 * first, since it makes the style that measuring and painting use without a test. paint then
 * either hands the whole box to the style or has the text broken into lines and gives each its own
 * box.
 */
#include "gui/look/LabelLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/look/Font.h"
#include "gui/look/Text.h"
#include "gui/look/TextStyle.h"
#include "lib/util/AsynVector.h"

J_DEFINE_CLASS(gui_look_LabelLook, gui_Look, nullptr)

gui_Look* gui_look_LabelLook::newInstance() { return jnew<gui_look_LabelLook>(); }

jboolean gui_look_LabelLook::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) {
  style = jnew<gui_look_TextStyle>();
  if (!style->configure(env, params, rtl)) return false;
  wrap = params->getBoolean("wrap"_j, false);
  return true;
}

// Measures the text as it stands, whether or not it will be wrapped.
jint gui_look_LabelLook::measure(gui_Gadget* gadget) { return style->measure(gadget->text); }

void gui_look_LabelLook::paint(gui_GC* gc) {
  gui_Gadget* g = gc->gadget;
  if (g == nullptr || g->text == nullptr) return;
  if (wrap) {
    paintWrapped(gc, g);
    return;
  }
  jboolean whole = style->paintText(gc, g->x1, g->y1, g->x2 - g->x1, g->y2 - g->y1, g->text, 0, 0);
  // A tooltip the gadget already has is kept; autoTooltip marks one that was made here from cut
  // text.
  if (!whole && g->tooltip == nullptr) {
    g->tooltip = g->text->getString();
    g->autoTooltip = true;
  }
}

// Every line in a box one line high, the boxes stacked one line height
// apart and the block placed as the y anchor places it.
void gui_look_LabelLook::paintWrapped(gui_GC* gc, gui_Gadget* g) {
  gui_look_Font* font = style->font;
  jint width = g->x2 - g->x1, height = g->y2 - g->y1;
  util_AsynVector* lines = g->text->wrap(font, style->availableWidth(width));
  if (lines == nullptr) return;
  jint lineHeight = font->lineHeight;
  jint blockTop = g->y1 + alignInSpace(style->yAnchor, lines->elementCount * lineHeight, height);
  // Takes off the shift the anchor gives a line in a box of its own height, which would otherwise
  // come on top of the block's.
  jint y = blockTop - alignInSpace(style->yAnchor, lineHeight, lineHeight);
  for (jint i = 0; i < lines->elementCount; i++, y += lineHeight)
    style->paintText(gc, g->x1, y, width, lineHeight, static_cast<gui_look_Text*>(lines->elementAt(i)), 0, 0);
}

jboolean gui_look_LabelLook::isSameAs(gui_look_LabelLook* other) {
  return other != nullptr && style->isSameAs(other->style) && wrap == other->wrap;
}
