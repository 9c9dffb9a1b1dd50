// The look of a text field's text: a label look with one style for the
// enabled field and one for the disabled field, and the caret drawn over
// the text as the cursor icon or a line in the cursor colour.
#pragma once
#include "gui/look/LabelLook.h"

class gui_look_Icon;
class gui_look_TextStyle;

class gui_control_Input_InputLook : public gui_look_LabelLook {
  J_CLASS(gui_control_Input_InputLook)

public:
  explicit gui_control_Input_InputLook(gui_Gadget* owner) : owner(owner) {}

  gui_Look* newInstance() override;
  void paint(gui_GC* gc) override;
  // "enabled" (with fallback) as a label look, "disabled" as a second text
  // style, and "cursor" for the caret's icon or colour; false when the
  // enabled text has no font.
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  // Paints with the enabled or the disabled style from now on.
  void useStyleFor(jboolean enabled);

  gui_Gadget* owner;
  jint caretX = -1;  // from the label's edge; -1 = no caret
  gui_look_Icon* cursorIcon = nullptr;
  jint cursorColour = 0;
  gui_look_TextStyle* enabledStyle = nullptr;
  gui_look_TextStyle* disabledStyle = nullptr;

private:
  void paintCaret(gui_GC* gc);
};
