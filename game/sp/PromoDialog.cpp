/*
 * Ends the dialog on codes 1 to 65535, with result 1 for keepButton and 0 for the rest; other
 * codes go to the base dialog.
 */
#include "game/sp/PromoDialog.h"

J_DEFINE_CLASS(sp_PromoDialog, gui_GadgetDialog, nullptr)

void sp_PromoDialog::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  if (gui_Gadget* play = findChildById(playButton)) play->setEnabled(true);
  gui_GadgetDialog::open(newOwner, isModal);
}

void sp_PromoDialog::command(jint code, jint value, java_lang_Object* obj) {
  if (code >= 1 && code <= 65535) {
    finish(code == keepButton ? 1 : 0, obj);
    return;
  }
  gui_GadgetDialog::command(code, value, obj);
}
