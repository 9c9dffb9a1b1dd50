/*
 * Runs the life of a dialog on behalf of the panel that opened it. open() records the owner and
 * shows the dialog. A child's command then comes back through command(), which turns it into a
 * result for the owner or into a cancellation. For a modal dialog the owner's show() normally does
 * the closing: it finds the dialog by openDialogId and calls close(), which also clears the owner.
 * The helpers at the end reach children by id and mostly work by sending them commands.
 */
#include "gui/GadgetDialog.h"

#include "gui/GadgetContainerRoot.h"
#include "gui/GadgetEnvironment.h"
#include "gui/GadgetParameters.h"
#include "gui/control/Dragger.h"
#include "gui/control/Input.h"
#include "gui/control/ListBox.h"

J_DEFINE_CLASS(gui_GadgetDialog, gui_GadgetPanel, nullptr)

gui_GadgetDialog::gui_GadgetDialog(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetPanel(environment, id, name) {
  // A dialog starts hidden; open() reaches becomeVisible() through show(), and that sets the flag.
  visible = false;
}

void gui_GadgetDialog::markDialogChange() {
  if (environment != nullptr && environment->root != nullptr) environment->root->dialogChanged = true;
}

// ---- children from the layout -----------------------------------------------

void gui_GadgetDialog::createChildren(gui_GadgetParameters* params) {
  // The handle goes in before the children that the layout names.
  createDragHandle(params);
  gui_GadgetPanel::createChildren(params);
}

// The drag handle ("drag", id 0) is configured from its own section; a
// layout that gives it no rectangle leaves it empty and invisible.
void gui_GadgetDialog::createDragHandle(gui_GadgetParameters* params) {
  auto* handle = jnew<gui_control_Dragger>(environment, 0, "drag"_j);
  // The section must be entered before addChild() so that the handle's keys are looked up under
  // its own name, and left afterwards so that the following children are read from the dialog's
  // section again.
  params->enterSection(handle->name);
  addChild(handle, params);
  params->leaveSection();
  dragger = handle;
}

void gui_GadgetDialog::reapplyDragLimits() {
  // The dragger gets a drag event with zero arguments, so its own handler runs again on the
  // changed bounds. The null check matters because the panel's configure() calls moveBy(), which
  // may happen before createDragHandle() has set the field.
  if (dragger != nullptr && dragger->enabled) dragger->mouseEvent(MOUSE_DRAGGED, 0, 0, 0);
}

void gui_GadgetDialog::moveBy(jint dx, jint dy) {
  gui_GadgetPanel::moveBy(dx, dy);
  reapplyDragLimits();
}

void gui_GadgetDialog::resizeBy(jint dw, jint dh) {
  gui_GadgetPanel::resizeBy(dw, dh);
  reapplyDragLimits();
}

void gui_GadgetDialog::setState(jint newState) {
  gui_GadgetPanel::setState(newState);
  if (dragger != nullptr) dragger->setState(newState);
}

// ---- opening and closing ----------------------------------------------------

void gui_GadgetDialog::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  markDialogChange();
  owner = newOwner;
  modal = isModal;
  changeTime = clock();
  show();
}

void gui_GadgetDialog::close() {
  markDialogChange();
  // The id is cleared before the nested dialog is closed, so nothing called from there still sees
  // it as open. Closing recurses, so a chain of dialogs opened modally from one another goes down
  // together.
  if (openDialogId != 0) {
    gui_GadgetPanel* open = siblingDialog(openDialogId);
    openDialogId = 0;
    if (open != nullptr) static_cast<gui_GadgetDialog*>(open)->close();
  }
  if (visible) {
    // As in becomeVisible(), repaint() runs while visible is true; the parent then works out hover
    // and focus with the dialog already hidden.
    repaint();
    visible = false;
    if (parent != nullptr) {
      parent->updateHover();
      parent->syncFocus();
    }
  }
  setEnabled(false);
  owner = nullptr;
}

// Without an owner nobody would answer the result and enable the dialog
// again (the layout's top dialog is opened so): the layout is wrong, and
// the dialog stays usable instead of locking the screen.
void gui_GadgetDialog::finish(jint result, java_lang_Object* obj) {
  if (owner == nullptr) {
    if (environment != nullptr) {
      auto* text = jnew<java_lang_StringBuffer>()->append("no owner takes the result ")->append(result);
      logError("finish"_j, jnew<java_lang_RuntimeException>(text->toString()));
    }
    return;
  }
  // A modal dialog is disabled before the owner hears the result, so it takes no second answer
  // meanwhile. The owner may enable it again or close it while handling the command.
  if (modal) setEnabled(false);
  owner->command(id, result, obj);
}

void gui_GadgetDialog::cancel() {
  if (owner == nullptr) {
    close();
    return;
  }
  // The owner of a modal dialog holds its id in openDialogId, so the owner's show() closes this
  // dialog and enables the owner. A dialog that is not modal has no such link and must close
  // itself.
  if (modal) {
    owner->show();
    return;
  }
  gui_GadgetPanel* previous = owner;
  previous->takeFocus();
  close();
}

void gui_GadgetDialog::command(jint code, jint value, java_lang_Object* obj) {
  // Codes 1 to 65535 are taken as child ids: a button with id 5 makes the owner receive
  // command(id, 5, obj), and value is dropped. The code equal to openDialogId is the answer of a
  // dialog opened from here, so it goes to the panel, which shows itself again.
  if (code >= 1 && code <= 65535 && code != openDialogId) {
    finish(code, obj);
  } else if (code == CMD_HIDE) {
    cancel();
  } else {
    gui_GadgetPanel::command(code, value, obj);
  }
}

// ---- child operations ----------------------------------------------------------

java_lang_String* gui_GadgetDialog::getInputText(jint childId) {
  gui_Gadget* child = findChildById(childId);
  if (child == nullptr || !jInstanceOf(child, &gui_control_Input::classRecord)) return nullptr;
  return static_cast<gui_control_Input*>(child)->getText();
}

jint gui_GadgetDialog::getSelectedIndex(jint childId) {
  gui_Gadget* child = findChildById(childId);
  // The class check guards the cast below; a missing child or one of another class gives -1.
  if (child == nullptr || !jInstanceOf(child, &gui_control_ListBox::classRecord)) return -1;
  return static_cast<gui_control_ListBox*>(child)->selected;
}

void gui_GadgetDialog::commandChildOrSelf(jint childId, jint code, jint value, java_lang_Object* obj) {
  if (childId == 0)
    command(code, value, obj);
  else
    commandChild(childId, code, value, obj);
}

void gui_GadgetDialog::fillList(jint childId, jStringArray* items, jint selected) {
  commandChildOrSelf(childId, CMD_CLEAR, 0, nullptr);
  // The index travels as the command's value, so items arrive in order from 0 after the list was
  // cleared.
  for (jint i = 0; i < items->length; i++) commandChildOrSelf(childId, CMD_SET_VALUE, i, items->data[i]);
  // A negative selected sends no selection. Row 2 is selected with 2 but shown with 3: CMD_SHOW
  // with 0 is what setChildVisible() sends, so row 0 needs a different value.
  if (selected >= 0) {
    commandChildOrSelf(childId, CMD_LIST_SELECT, selected, nullptr);
    commandChildOrSelf(childId, CMD_SHOW, selected + 1, nullptr);
  }
}

void gui_GadgetDialog::setChildText(jint childId, java_lang_String* text) {
  commandChildOrSelf(childId, CMD_SET_TEXT, 0, text);
}

void gui_GadgetDialog::setChildState(jint childId, jboolean on) {
  commandChildOrSelf(childId, CMD_SET_STATE, on ? 1 : 0, nullptr);
}

void gui_GadgetDialog::setChildEnabled(jint childId, jboolean on) {
  commandChildOrSelf(childId, on ? CMD_ENABLE : CMD_DISABLE, 0, nullptr);
}

void gui_GadgetDialog::setChildVisible(jint childId, jboolean on) {
  commandChildOrSelf(childId, on ? CMD_SHOW : CMD_HIDE, 0, nullptr);
}
