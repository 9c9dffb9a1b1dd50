// A text field that shows every character as "*" and never copies.
#pragma once
#include "gui/control/Input.h"

// Replaces the drawing, measuring and caret arithmetic of the input text together, since all of
// them must use the same cell width for the caret to match the stars.
class gui_control_Password_PasswordText : public gui_control_Input_InputText {
  J_CLASS(gui_control_Password_PasswordText)

public:
  using gui_control_Input_InputText::gui_control_Input_InputText;

  void draw(gui_GC* gc, jint x, jint y, jint count, gui_look_Font* f, jint w) override;
  jint width(gui_look_Font* f) override;
  void setCaretFromX(jint x) override;
  jint caretX() override;
  jboolean accepts(jchar c) override;

  // Negative until first measured; 0 is a valid result.
  jint maskWidth = -1;

private:
  jint measuredMask(gui_look_Font* f);
};

class gui_control_Password : public gui_control_Input {
  J_CLASS(gui_control_Password)

public:
  using gui_control_Input::gui_control_Input;

  void copy() override;

protected:
  gui_control_Input_InputText* createText(jint capacity) override;
};
