/*
 * Filters the dialog's commands: plain list clicks are dropped, the two row buttons become
 * selection moves, and the rest goes on to the base dialog.
 */
#include "game/kavrel/LoadGame.h"

#include "gui/control/ListBox.h"
#include "lib/util/AsynVector.h"

J_DEFINE_CLASS(kavrel_LoadGame, gui_GadgetDialog, nullptr)

void kavrel_LoadGame::command(jint code, jint value, java_lang_Object* obj) {
  if (code == listId && value != doubleClick) return;
  if (code == previousRow || code == nextRow) {
    moveSelection(code == nextRow ? 1 : -1);
    return;
  }
  gui_GadgetDialog::command(code, value, obj);
}

void kavrel_LoadGame::moveSelection(jint by) {
  gui_Gadget* list = findChildById(listId);
  if (list == nullptr || !jInstanceOf(list, &gui_control_ListBox::classRecord)) return;
  auto* box = static_cast<gui_control_ListBox*>(list);
  jint count = box->items->elementCount;
  if (count == 0) return;
  // With no row selected, either button picks row 0. The clamp below stops at the ends instead of
  // wrapping.
  jint to = box->selected < 0 ? 0 : box->selected + by;
  to = to < 0 ? 0 : to >= count ? count - 1 : to;
  commandChildOrSelf(listId, CMD_LIST_SELECT, to, nullptr);
  commandChildOrSelf(listId, CMD_SHOW, to + 1, nullptr);
}
