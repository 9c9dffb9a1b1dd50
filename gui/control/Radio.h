// Radio buttons and their group: selecting one radio clears the one that
// was selected before. A hot key with a negative value selects only while
// the key is held and gives the selection back on release.
#pragma once
#include "gui/GadgetGroup.h"
#include "gui/control/MultiState.h"

class gui_control_Radio;

class gui_control_RadioGroup : public gui_GadgetGroup {
  J_CLASS(gui_control_RadioGroup)

public:
  using gui_GadgetGroup::gui_GadgetGroup;

  void command(jint code, jint value, java_lang_Object* obj) override;

  // radio may be null: nothing is selected.
  void select(gui_control_Radio* radio);
  void rememberSelection();
  // Gives the selection back to what rememberSelection saw.
  void restoreSelection(gui_control_Radio* holder);

  gui_control_Radio* selected = nullptr;
  gui_control_Radio* rememberedRadio = nullptr;
  jint rememberedState = 0;
};

class gui_control_Radio : public gui_control_MultiState {
  J_CLASS(gui_control_Radio)

public:
  using gui_control_MultiState::gui_control_MultiState;

  void setState(jint newState) override;
  void configure(gui_GadgetParameters* params) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void fire() override;
  void update() override;

  // Sets a state chosen by the user (remembered, re-evaluated, reported).
  void chooseState(jint newState) { choose(newState); }

  jboolean momentary = false;
  jboolean momentaryPending = false;
  gui_control_RadioGroup* group = nullptr;

protected:
  java_lang_String* defaultStates() override;

private:
  void holdHotkey(jint eventId, jint heldState);
};
