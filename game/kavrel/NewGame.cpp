/*
 * Turns what the gadgets of the new-game dialog report into the mode, the time limit and the style
 * kept in its fields. configure gives the gadgets their starting values; after that, reports
 * arrive in command, which hides the hint bubble and then updates a field or passes the code on to
 * the base dialog. The methods here never leave expert and dateMode both set.
 */
#include "game/kavrel/NewGame.h"

#include "game/kavrel/Game.h"

J_DEFINE_CLASS(kavrel_NewGame, kavrel_GameDialog, nullptr)

void kavrel_NewGame::configure(gui_GadgetParameters* params) {
  kavrel_GameDialog::configure(params);
  java_lang_String* name = getInputText(nameInput);
  setChildEnabled(startButton, name != nullptr && name->count > 0);
  commandChildOrSelf(nameInput, CMD_SET_VALUE, -1, nullptr);  // report every change of the name
  commandChildOrSelf(styleRadioBase + style, CMD_SET_VALUE, 1, nullptr);
  command(styleRadioBase + style, 1, nullptr);
  commandChildOrSelf(normalRadio, CMD_SET_VALUE, 1, nullptr);
  commandChildOrSelf(zenBox, CMD_SET_VALUE, 1, nullptr);
  noTimeLimit = true;
}

void kavrel_NewGame::command(jint code, jint value, java_lang_Object* obj) {
  hideHintBubble();
  switch (code) {
    case nameInput:
      nameReported(value, obj);
      return;
    case normalRadio:
      chooseMode(false);
      return;
    case expertRadio:
      chooseMode(true);
      showHint("expert"_j);
      return;
    case zenBox:
      noTimeLimit = value != 0;
      if (!noTimeLimit && !expert) showHint("zen"_j);
      return;
    default:
      break;
  }
  // Codes from 10 to 65535 are style radios, so code 12 picks style 2; what is left goes to the
  // base dialog.
  if (code >= styleRadioBase && code <= 0xFFFF) {
    style = code - styleRadioBase;
    return;
  }
  kavrel_GameDialog::command(code, value, obj);
}

// Enter in a filled name field starts the game as the start button does.
void kavrel_NewGame::nameReported(jint value, java_lang_Object* obj) {
  setChildEnabled(startButton, value > 0);
  if (value > 0 && obj != nullptr) kavrel_GameDialog::command(nameInput, value, obj);
}

// Expert mode plays against the clock; normal mode starts without it.
void kavrel_NewGame::chooseMode(jboolean expertMode) {
  // expert is set before the box is changed: should the box report back through command, the zen
  // hint stays hidden in expert mode.
  expert = expertMode;
  noTimeLimit = !expertMode;
  commandChildOrSelf(zenBox, CMD_SET_VALUE, expertMode ? 0 : 1, nullptr);
  dateMode = false;
  commandChildOrSelf(startButton, CMD_SET_STATE, 0, nullptr);
}

void kavrel_NewGame::prepareDateMode(jboolean today) {
  commandChildOrSelf(startButton, CMD_SET_STATE, today ? 1 : 0, nullptr);
  if (today) {
    commandChildOrSelf(normalRadio, CMD_SET_VALUE, 0, nullptr);
    commandChildOrSelf(expertRadio, CMD_SET_VALUE, 0, nullptr);
    expert = false;
    dateMode = true;
    return;
  }
  dateMode = false;
  // On other days an expert choice made earlier stays; without one the normal radio is marked
  // again.
  if (!expert) commandChildOrSelf(normalRadio, CMD_SET_VALUE, 1, nullptr);
}

void kavrel_NewGame::showHint(java_lang_String* name) {
  if (kavrel_Game* game = gameOf(environment)) game->showHintOnItsOwn(name);
}
