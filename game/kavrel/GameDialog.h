// The base of the game's dialogs (the main menu's type): a click into the
// dialog or any of its reports first puts away a hint bubble that is
// showing, so that a bubble never stands over a dialog the player uses.
#pragma once
#include "gui/GadgetDialog.h"

class kavrel_Game;

class kavrel_GameDialog : public gui_GadgetDialog {
  J_CLASS(kavrel_GameDialog)

public:
  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;

  // The game the component's play field hosts; null before it exists.
  static kavrel_Game* gameOf(gui_GadgetEnvironment* environment);

protected:
  void hideHintBubble();
};
