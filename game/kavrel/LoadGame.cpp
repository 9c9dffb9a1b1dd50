#include "game/kavrel/LoadGame.h"

J_DEFINE_CLASS(kavrel_LoadGame, gui_GadgetDialog, nullptr)

void kavrel_LoadGame::command(jint code, jint value, java_lang_Object* obj) {
  if (code == listId && value != doubleClick) return;
  gui_GadgetDialog::command(code, value, obj);
}
