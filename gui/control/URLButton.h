// A button that opens a link, or one link per state ("url.sep" separates
// them). It is enabled exactly when the current state has a link, and tells
// its parent only when it has no link or is asked to (notify).
#pragma once
#include "gui/control/Action.h"

class gui_URL;

J_DECLARE_ARRAY(gui_URL*);

class gui_control_URLButton : public gui_control_Button {
  J_CLASS(gui_control_URLButton)

public:
  static constexpr jint CURSOR_HAND = 12;

  using gui_control_Button::gui_control_Button;

  void setState(jint newState) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void fire() override;

  void setLinks(java_lang_String* spec);

  jchar separator = 0;
  gui_URL* link = nullptr;
  jArray<gui_URL*>* links = nullptr;
  java_lang_String* target = nullptr;
  jboolean notify = false;

private:
  void selectLink(jint index);
};
