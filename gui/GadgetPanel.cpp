/*
 * Places a panel in its parent and manages which panel of a set of siblings is in use. Opening a
 * modal dialog disables this panel and stores the dialog's id in openDialogId; show() reverses
 * that by closing the dialog, enabling the panel and taking the focus. Dialogs are looked up by id
 * through the parent, so a panel without a parent finds none. The panel also keeps the ordered
 * list through which the keyboard focus moves.
 */
#include "gui/GadgetPanel.h"

#include "gui/GadgetDialog.h"
#include "gui/GadgetParameters.h"
#include "lib/util/AsynVector.h"
#include "lib/util/InitStringTokenizer.h"

J_DEFINE_CLASS(gui_GadgetPanel, gui_ControllableGadgetContainer, nullptr)

gui_GadgetPanel::gui_GadgetPanel(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_ControllableGadgetContainer(environment, id, name) {
  focusList = jnew<util_AsynVector>(3, 0);
}

// A panel starts full size at its parent's inner origin (where addChild has
// already put its corner); the alignment only adds the offset of "x" and
// "y", so the parent's inner origin counts once.
void gui_GadgetPanel::configure(gui_GadgetParameters* params) {
  gui_Rect* space = parent != nullptr ? parent->inner : jnew<gui_Rect>();
  jint spaceWidth = space->x2 - space->x1, spaceHeight = space->y2 - space->y1;
  setBounds(space->x1, space->y1, space->x1 + spaceWidth, space->y1 + spaceHeight);
  inner->setBounds(x1, y1, x2, y2);
  // The base class reads its settings before the offsets are computed, because alignmentOffset()
  // works from the size that the panel has by then.
  gui_ControllableGadgetContainer::configure(params);
  jint dy = alignmentOffset(params, "y"_j, false);
  jint dx = alignmentOffset(params, "x"_j, true);
  moveBy(dx, dy);
}

jint gui_GadgetPanel::alignmentOffset(gui_GadgetParameters* params, java_lang_String* key, jboolean horizontal) {
  java_lang_String* value = params->get(key);
  // A missing or empty value leaves the anchor code at 0. Only the horizontal anchor depends on
  // rtl.
  jint code = 0;
  if (value != nullptr && value->count > 0)
    code = horizontal ? gui_InitStringTokenizer::parseDirectionalAnchor(value, rtl)
                      : gui_InitStringTokenizer::parseAnchor(value);
  gui_Rect* space = parent != nullptr ? parent->inner : jnew<gui_Rect>();
  jint size = horizontal ? x2 - x1 : y2 - y1;
  jint room = horizontal ? space->x2 - space->x1 : space->y2 - space->y1;
  return gui_InitStringTokenizer::alignInSpace(code, size, room);
}

void gui_GadgetPanel::becomeVisible() {
  if (visible) return;
  visible = true;
  repaintPending = false;
  repaint();
  if (parent != nullptr) {
    parent->updateHover();
    parent->syncFocus();
  }
}

void gui_GadgetPanel::show() {
  if (openDialogId != 0) {
    gui_GadgetPanel* open = siblingDialog(openDialogId);
    // Cleared before close(), so nothing called from there takes the dialog for open.
    openDialogId = 0;
    if (open != nullptr && jInstanceOf(open, &gui_GadgetDialog::classRecord))
      static_cast<gui_GadgetDialog*>(open)->close();
  }
  setCursor(0);
  setEnabled(true);
  becomeVisible();
  if (enabled) takeFocus();
}

void gui_GadgetPanel::command(jint code, jint value, java_lang_Object* obj) {
  // Zero means that no dialog is open, so a code of 0 must not match. A modal dialog answers with
  // its own id as the code, which brings this panel back; the result in value is not used here.
  if (code != 0 && code == openDialogId) {
    show();
    return;
  }
  gui_ControllableGadgetContainer::command(code, value, obj);
}

gui_GadgetPanel* gui_GadgetPanel::siblingDialog(jint dialogId) {
  if (parent == nullptr) return nullptr;
  gui_Gadget* g = parent->findChildById(dialogId);
  // The class check is what lets callers cast the result to gui_GadgetDialog.
  if (g == nullptr || !jInstanceOf(g, &gui_GadgetDialog::classRecord)) return nullptr;
  return static_cast<gui_GadgetPanel*>(g);
}

jboolean gui_GadgetPanel::openDialog(jint dialogId, jboolean modal) {
  if (modal && openDialogId != 0) {
    gui_GadgetPanel* previous = siblingDialog(openDialogId);
    if (previous != nullptr) static_cast<gui_GadgetDialog*>(previous)->close();
  }
  auto* dialog = static_cast<gui_GadgetDialog*>(siblingDialog(dialogId));
  if (dialog == nullptr) {
    // A modal request for a missing dialog brings this panel back to the front, since a previous
    // dialog may just have been closed while the panel was disabled.
    if (!modal) return false;
    if (openDialogId == dialogId) openDialogId = 0;
    show();
    return false;
  }
  if (modal) {
    // The state is set before open(), because command() recognises the dialog's answer by this id.
    setEnabled(false);
    openDialogId = dialogId;
  }
  dialog->open(this, modal);
  // A non-zero id means that a modal dialog is still up and the panel must stay disabled, even if
  // the one just opened is not modal. Otherwise the panel stays usable beside the dialog.
  if (openDialogId != 0) return true;
  setEnabled(true);
  becomeVisible();
  return true;
}

void gui_GadgetPanel::closeDialog(jint dialogId) {
  // Zero stands for whichever modal dialog is open; show() closes it and enables the panel. Other
  // dialogs are closed below only if this panel owns them.
  if (dialogId == 0 || dialogId == openDialogId) {
    show();
    return;
  }
  auto* dialog = static_cast<gui_GadgetDialog*>(siblingDialog(dialogId));
  if (dialog != nullptr && dialog->owner == this) dialog->close();
  if (enabled) takeFocus();
}

void gui_GadgetPanel::registerFocusable(gui_Gadget* g) {
  gui_GadgetPanel* panel = g->findPanel();
  if (panel == nullptr) return;
  panel->focusList->addElement(g);
  if (g->parent != nullptr && g->parent->focusedChild == nullptr) g->takeFocus();
}

void gui_GadgetPanel::focusNext(gui_Gadget* g, jboolean backward) {
  gui_GadgetPanel* panel = g->findPanel();
  if (panel == nullptr) return;
  util_AsynVector* list = panel->focusList;
  jint n = list->elementCount;
  jint at = list->indexOf(g);
  if (at < 0) return;
  // Steps 1 to n - 1 visit every other entry once, so g keeps the focus if none is reachable.
  // Adding n keeps the backward index from going negative: with n = 4, at = 1 and step = 2 it is
  // 3.
  for (jint step = 1; step < n; step++) {
    jint i = backward ? (at - step + n) % n : (at + step) % n;
    auto* candidate = static_cast<gui_Gadget*>(list->elementAt(i));
    if (candidate->isReachable()) {
      candidate->takeFocus();
      return;
    }
  }
}
