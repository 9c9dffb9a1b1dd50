// A button that steps through its states when clicked, skipping those that
// cannot be reached by clicking ("*" in front of the state's name). It has
// nothing to do (and takes no hover) when no other state can be reached.
#pragma once
#include "gui/control/Action.h"

class gui_control_MultiState : public gui_control_Button {
  J_CLASS(gui_control_MultiState)

public:
  using gui_control_Button::gui_control_Button;

  jboolean isActive() override;
  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void fire() override;
  virtual void update();

  jboolean inactive = false;

protected:
  virtual java_lang_String* defaultStates();
  // The state set by the user: remembered, re-evaluated and reported.
  void choose(jint newState);
  jintArray* reachableStates();
};
