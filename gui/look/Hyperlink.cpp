/*
 * Paints a link through one of two text styles and hands its target to the environment when it is
 * opened.
 */
#include "gui/look/Hyperlink.h"

#include "gui/look/FontEnvironment.h"
#include "gui/look/TextStyle.h"

J_DEFINE_CLASS(gui_look_Hyperlink, gui_look_LineableText, nullptr)

gui_look_Hyperlink::gui_look_Hyperlink(gui_look_Text* text, jint colour, gui_look_TextStyle* style, gui_URL* link,
                                       gui_look_TextStyle* hoverStyle)
    : gui_look_LineableText(text, colour, style), link(link), hoverStyle(hoverStyle) {}

void gui_look_Hyperlink::paint(gui_GC* gc, jint x, jint y, jint width, jint height) {
  // Hovering changes nothing when no hover style was given.
  gui_look_TextStyle* painter = hover && hoverStyle != nullptr ? hoverStyle : style;
  painter->paintText(gc, x, y, width, height, text, colour, 0);
}

// The new run keeps the link, so each piece of a split link can be opened, but its hover flag
// starts out false.
gui_look_LineableText* gui_look_Hyperlink::withText(gui_look_Text* other) {
  return jnew<gui_look_Hyperlink>(other, colour, style, link, hoverStyle);
}

void gui_look_Hyperlink::open(gui_look_FontEnvironment* env) {
  if (link != nullptr) env->openLink(link);
}
