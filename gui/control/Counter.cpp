#include "gui/control/Counter.h"

#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_control_Counter_CounterText, gui_look_Text, nullptr)
J_DEFINE_CLASS(gui_control_Counter, gui_control_Static, nullptr)

gui_control_Counter_CounterText::gui_control_Counter_CounterText(jint digits) : fixedDigits(digits > 0) {
  buffer = jNewArray<jchar>((digits > 0 ? digits : freeDigits) + 2);
  offset = 1;
  length = 0;
}

// Digits are written backwards from the last but one element towards index
// 1. The magnitude is taken as unsigned so that the lowest int has one too.
void gui_control_Counter_CounterText::setNumber(jint v) {
  clearCaches();
  jchar* chars = buffer->data;
  jint end = buffer->length - 1;
  if (v < 0 && fixedDigits) {
    offset = end;
    length = 0;
    return;
  }
  uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
  jint i = end;
  do {
    chars[--i] = jchar('0' + magnitude % 10);
    magnitude /= 10;
  } while (i > 1 && (fixedDigits || magnitude != 0));
  if (v < 0) chars[--i] = '-';
  offset = i;
  length = end - i;
}

gui_control_Counter_CounterText* gui_control_Counter::counterText() {
  return static_cast<gui_control_Counter_CounterText*>(text);
}

void gui_control_Counter::configure(gui_GadgetParameters* params) {
  gui_control_Static::configure(params);
  text = jnew<gui_control_Counter_CounterText>(params->getInt("digits.cnt"_j, 0));
  defaultValue = params->getInt("pos"_j, defaultValue);
  value = defaultValue;
  counterText()->setNumber(value);
}

void gui_control_Counter::setValue(jint v) {
  value = v;
  if (keepState) defaultValue = v;
  if (text != nullptr && jInstanceOf(text, &gui_control_Counter_CounterText::classRecord)) counterText()->setNumber(v);
  repaint();
}

void gui_control_Counter::reset() {
  if (!keepState) setState(0);
  setValue(defaultValue);
  notifyParent(value, nullptr);
}

void gui_control_Counter::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE)
    setValue(value);
  else
    gui_control_Static::command(code, value, obj);
}
