/*
 * Orders profile records by id and shows them in a list gadget through commands sent to its
 * dialog.
 */
#include "game/sp/User.h"

#include "gui/GadgetDialog.h"
#include "lib/util/AsynVector.h"

J_DEFINE_CLASS_IMPLEMENTING(sp_User, java_lang_Object, util_Sortable, nullptr)

jboolean sp_User::compare(util_Sortable* other, jint) {
  // Equal ids also give true; the mode is ignored.
  return id <= static_cast<sp_User*>(jObjectOf(other))->id;
}

void sp_User::fillList(gui_GadgetDialog* dialog, jint listId, util_AsynVector* rows, jint selected) {
  if (dialog == nullptr || listId < 1) return;
  dialog->commandChildOrSelf(listId, gui_Gadget::CMD_CLEAR, 0, nullptr);
  for (jint i = 0; i < rows->elementCount; i++)
    dialog->commandChildOrSelf(listId, gui_Gadget::CMD_SET_VALUE, i, rows->elementAt(i));
  if (selected >= 0) {
    dialog->commandChildOrSelf(listId, gui_Gadget::CMD_LIST_SELECT, selected, nullptr);
    // CMD_SHOW gets the row plus one: row 4 is selected as 4 and shown as 5.
    dialog->commandChildOrSelf(listId, gui_Gadget::CMD_SHOW, selected + 1, nullptr);
  }
}
