// The single-line text field. Its text is painted by a label child that
// reaches far beyond the field's right edge (clipped by the field) and is
// moved sideways so that the caret stays in view. Typed characters pass the
// field's filters ("incl", "excl", "max", and the font having a glyph);
// pasted text goes through the same filters, one character at a time,
// except that pasted control characters are dropped (a pasted line end
// neither submits the field nor does a pasted tab move the focus).
#pragma once
#include "gui/GadgetGroup.h"
#include "gui/Timeable.h"
#include "gui/control/Static.h"
#include "gui/look/Text.h"

class gui_Timer;
class gui_control_Input;
class gui_control_Input_InputLook;

class gui_control_Input_InputText : public gui_look_Text {
  J_CLASS(gui_control_Input_InputText)

public:
  explicit gui_control_Input_InputText(jint capacity);

  jint fit(gui_look_Font* font, jint fullWidth, jint maxWidth) override;
  void setText(java_lang_String* text) override;
  virtual void setCaretFromX(jint x);
  virtual jint caretX();
  virtual jboolean accepts(jchar c);

  jint capacity() { return buffer->length - 2; }
  void insertAtCaret(jchar c);
  // Removes the character at index; false when there is none.
  jboolean removeAt(jint index);

  gui_look_Font* font = nullptr;
  jint caret = 0;
};

class gui_control_Input_InputLabel : public gui_control_Label {
  J_CLASS(gui_control_Input_InputLabel)

public:
  explicit gui_control_Input_InputLabel(gui_control_Input* owner);

  gui_control_Input* owner;
};

class gui_control_Input : public gui_GadgetGroup, public gui_Timeable {
  J_CLASS(gui_control_Input)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(gui_GadgetGroup, gui_Timeable)

public:
  static constexpr jint blinkInterval = 500;
  static constexpr jint defaultMax = 10;
  static constexpr jint SHIFT = 1;
  static constexpr jint CTRL = 2;
  static constexpr jint META = 4;
  static constexpr jint ALT = 8;

  gui_control_Input(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void focusEvent(jint eventId) override;
  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void paint(gui_GC* gc) override;
  void createChildren(gui_GadgetParameters* params) override;
  void tick(gui_Timer* timer) override;

  virtual void copy();
  void paste();
  // Types the printable characters of pasted while the field can be reached.
  void pasteText(java_lang_String* pasted);
  java_lang_String* getText() { return inputText->getString(); }
  // Whether typing c would insert it (filters, room and glyph).
  jboolean wouldInsert(jchar c);
  static jboolean isIgnoredCharacter(jchar c);

  gui_control_Input_InputLabel* label = nullptr;
  gui_control_Input_InputLook* inputLook = nullptr;
  gui_control_Input_InputText* inputText = nullptr;
  jboolean centre = false;
  jboolean caretVisible = false;
  gui_Timer* blinkTimer = nullptr;
  jboolean notifyChanges = false;
  java_lang_String* initialText = nullptr;
  java_lang_String* excluded;
  java_lang_String* included = nullptr;

protected:
  virtual gui_control_Input_InputText* createText(jint capacity);

private:
  void changed();
  void caretMoved();
  void typed(jint modifiers, jchar c);
  jboolean pressed(jint modifiers, jint keyCode);
  jboolean moveCaret(jint modifiers, jint keyCode);
  void passOn(jint eventId, jint modifiers, jint keyCode, jint keyChar);
  void replaceText(java_lang_String* newText);
  void scrollLabel(jint caretPixels, jint textWidth);
  static jboolean isEditingKey(jint keyCode);
  static jboolean isPassKey(jint keyCode);
};
