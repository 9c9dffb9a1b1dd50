/*
 * Paints a text field's text in one of two styles and then draws the caret over it. The field
 * picks the style with useStyleFor() and sets caretX before it paints. Both styles and the caret's
 * icon or colour come from configure().
 */
#include "gui/control/InputLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/look/Icon.h"
#include "gui/look/TextStyle.h"

J_DEFINE_CLASS(gui_control_Input_InputLook, gui_look_LabelLook, nullptr)

gui_Look* gui_control_Input_InputLook::newInstance() { return jnew<gui_control_Input_InputLook>(owner); }

jboolean gui_control_Input_InputLook::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params,
                                                jboolean rtl) {
  params->pushSectionChain("enabled"_j);
  if (!gui_look_LabelLook::configure(env, params, rtl)) {
    params->popSectionChain();
    return false;
  }
  enabledStyle = style;
  params->switchSection("disabled"_j);
  auto* disabled = jnew<gui_look_TextStyle>();
  // Without a usable "disabled" section, the enabled style serves both states.
  disabledStyle = disabled->configure(env, params, rtl) ? disabled : enabledStyle;
  params->popSectionChain();
  params->enterSection("cursor"_j);
  cursorIcon = gui_look_Icon::fromParameters(env, params, rtl);
  if (cursorIcon == nullptr) cursorColour = parseColor(params->get("color"_j));
  params->leaveSection();
  return true;
}

void gui_control_Input_InputLook::useStyleFor(jboolean enabled) {
  if (enabledStyle != nullptr) style = enabled ? enabledStyle : disabledStyle;
}

void gui_control_Input_InputLook::paint(gui_GC* gc) {
  gui_look_LabelLook::paint(gc);
  if (caretX >= 0 && gc->gadget != nullptr) paintCaret(gc);
}

void gui_control_Input_InputLook::paintCaret(gui_GC* gc) {
  gui_Gadget* label = gc->gadget;
  // From right to left the caret's pixel column lies inside the right edge: x2 = 100 and caretX =
  // 0 give 99.
  jint x = gc->rtl ? label->x2 - caretX - 1 : label->x1 + caretX;
  if (cursorIcon != nullptr) {
    cursorIcon->paint(gc, x, label->y1, 1, label->y2 - label->y1);
    return;
  }
  // The colour is put back because whatever is painted next uses the same gc.
  jint saved = gc->colour;
  gc->colour = cursorColour;
  gc->drawLine(x, label->y1, x, label->y2 - 1);
  gc->colour = saved;
}
