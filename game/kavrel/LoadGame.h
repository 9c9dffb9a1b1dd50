// A dialog with a list (100) of saved games: a plain click only selects a
// row; a double click (value -2) ends the dialog like its buttons do.
#pragma once
#include "gui/GadgetDialog.h"

class kavrel_LoadGame : public gui_GadgetDialog {
  J_CLASS(kavrel_LoadGame)

public:
  static constexpr jint listId = 100;
  static constexpr jint doubleClick = -2;

  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
};
