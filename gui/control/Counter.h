// A number shown as text: either up to eleven characters (sign and ten
// digits, enough for every int) or a zero-padded field of a fixed number of
// digits that keeps only the lowest ones.
#pragma once
#include "gui/control/Static.h"
#include "gui/look/Text.h"

class gui_control_Counter_CounterText : public gui_look_Text {
  J_CLASS(gui_control_Counter_CounterText)

public:
  static constexpr jint freeDigits = 11;

  explicit gui_control_Counter_CounterText(jint digits);

  void setNumber(jint v);

  jboolean fixedDigits;
};

class gui_control_Counter : public gui_control_Static {
  J_CLASS(gui_control_Counter)

public:
  using gui_control_Static::gui_control_Static;

  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;

  void setValue(jint v);

  jint value = 0;

private:
  gui_control_Counter_CounterText* counterText();
};
