/*
 * Lays the text out on a grid of equal cells, each as wide as one "*". Drawing, width and caret
 * position all multiply a character count by that cell, so the real characters play no part in
 * them.
 */
#include "gui/control/Password.h"

#include <algorithm>

#include "gui/look/Font.h"

J_DEFINE_CLASS(gui_control_Password_PasswordText, gui_control_Input_InputText, nullptr)
J_DEFINE_CLASS(gui_control_Password, gui_control_Input, nullptr)

namespace {

const jchar maskCharacter = '*';

}  // namespace

jint gui_control_Password_PasswordText::measuredMask(gui_look_Font* f) {
  if (f == nullptr) return 0;
  if (maskWidth < 0 || f != font) maskWidth = f->charsWidth(&maskCharacter, 1);
  return maskWidth;
}

void gui_control_Password_PasswordText::draw(gui_GC* gc, jint x, jint y, jint count, gui_look_Font* f, jint) {
  jint mask = measuredMask(f);
  for (jint i = 0; i < count; i++) f->drawChars(gc, &maskCharacter, 1, x + i * mask, y, mask);
}

jint gui_control_Password_PasswordText::width(gui_look_Font* f) { return measuredMask(f) * length; }

void gui_control_Password_PasswordText::setCaretFromX(jint x) {
  jint mask = measuredMask(font);
  // Division rounds down: with cells of 6, x 20 puts the caret at 3. Without a usable width it
  // goes to the end.
  caret = mask <= 0 ? length : std::clamp(x / mask, 0, length);
}

jint gui_control_Password_PasswordText::caretX() { return measuredMask(font) * caret; }

jboolean gui_control_Password_PasswordText::accepts(jchar) { return true; }

// Gives the field a text that masks itself.
gui_control_Input_InputText* gui_control_Password::createText(jint capacity) {
  return jnew<gui_control_Password_PasswordText>(capacity);
}

// A password never leaves the field.
void gui_control_Password::copy() {}
