// A dialog with a list (100) of saved games or levels: a plain click only
// selects a row; a double click (value -2) ends the dialog like its buttons
// do. The buttons 11 and 12 move the selection up and down a row, so that
// the keyboard chooses too.
#pragma once
#include "gui/GadgetDialog.h"

class kavrel_LoadGame : public gui_GadgetDialog {
  J_CLASS(kavrel_LoadGame)

public:
  static constexpr jint listId = 100;
  static constexpr jint doubleClick = -2;
  static constexpr jint previousRow = 11, nextRow = 12;

  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;

private:
  void moveSelection(jint by);
};
