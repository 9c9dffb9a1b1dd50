// The pressable controls. An action reports 1 when pressed and on every
// repeat while held, and 0 when released; a button (no repeat) reports 1
// when released over it, or on press when its delay is 0. A control is a
// button that does not press again when the pointer comes back while held.
//
// The repeat timer runs at a fixed rate with the control's own interval,
// first after the delay; a control whose interval is 0 never repeats.
#pragma once
#include "gui/Timeable.h"
#include "gui/control/Static.h"

class gui_Timer;

class gui_control_Action : public gui_control_Static, public gui_Timeable {
  J_CLASS(gui_control_Action)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(gui_control_Static, gui_Timeable)

public:
  static constexpr jint BUTTON1 = 0x10;
  static constexpr jint defaultDelay = 500;
  static constexpr jint defaultInterval = 150;

  gui_control_Action(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void setEnabled(jboolean on) override;
  void tick(gui_Timer* timer) override;
  virtual void fire();

  gui_Timer* repeatTimer = nullptr;
  jboolean repeat = true;
  jint delay = defaultDelay;
  jint interval = defaultInterval;
  jboolean dragRepress = true;
  jboolean mouseDown = false;

protected:
  // Press by mouse: a button without delay fires at once.
  void press();
  // Pressed look, repeat timer after d ms, and the first report.
  void holdDown();
  void release(jboolean fireButton);

private:
  void startRepeat(jint firstDelay);
  void stopRepeat();
  void dragTo(jint x, jint y);
};

class gui_control_Button : public gui_control_Action {
  J_CLASS(gui_control_Button)

public:
  gui_control_Button(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);
};

class gui_control_Control : public gui_control_Button {
  J_CLASS(gui_control_Control)

public:
  gui_control_Control(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);
};
