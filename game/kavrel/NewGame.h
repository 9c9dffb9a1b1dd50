// The new-game dialog (146): the player's name (input 6; the start
// button 1 is usable only with a name), the game mode (radios 7 normal and
// 8 expert, or the date mode the main menu offers on its days), the box 9
// that turns the time limit off, and the graphics style (radios 10 and up).
// Choices that change the game's rules show the hint that explains them.
#pragma once
#include "game/kavrel/GameDialog.h"

class kavrel_NewGame : public kavrel_GameDialog {
  J_CLASS(kavrel_NewGame)

public:
  static constexpr jint startButton = 1, nameInput = 6, normalRadio = 7, expertRadio = 8, zenBox = 9,
                        styleRadioBase = 10;

  using kavrel_GameDialog::kavrel_GameDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;

  // Before the dialog opens from the main menu: on the days of the date
  // mode it is chosen, and the start button says so.
  void prepareDateMode(jboolean today);
  void showHint(java_lang_String* name);
  // 1 normal, 2 expert, 3 the date mode.
  jint mode() { return dateMode ? 3 : expert ? 2 : 1; }

  jint style = 0;
  jboolean noTimeLimit = true;
  jboolean expert = false;
  jboolean dateMode = false;

private:
  void nameReported(jint value, java_lang_Object* obj);
  void chooseMode(jboolean expertMode);
};
