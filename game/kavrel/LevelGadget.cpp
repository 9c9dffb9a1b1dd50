/*
 * Fills a list row from an object array and turns selection and pointer events into one display
 * state. The base class handles an event first, and its highlighted and hover flags then decide
 * the state, with highlight winning over hover.
 */
#include "game/kavrel/LevelGadget.h"

#include "gui/GadgetContainer.h"

J_DEFINE_CLASS(kavrel_LevelGadget, gui_control_ListElement, nullptr)

void kavrel_LevelGadget::setData(java_lang_Object* item) {
  data = item;
  // Any other item is still kept as data, so hasRow holds, but the labels and marks stay as they
  // were.
  if (item == nullptr || item->getClass() != jArrayRecordOf<java_lang_Object*>()) return;
  auto* row = static_cast<jObjectArray*>(item);
  auto at = [row](jint i) { return i < row->length ? row->data[i] : nullptr; };
  auto textOf = [](java_lang_Object* o) { return o != nullptr ? o->toString() : nullptr; };
  if (gui_Gadget* c = findChildById(numberLabel)) c->command(CMD_SET_TEXT, 0, textOf(at(0)));
  if (gui_Gadget* c = findChildById(nameLabel)) c->command(CMD_SET_TEXT, 0, textOf(at(1)));
  if (gui_Gadget* c = findChildById(skippedMark)) c->setVisible(at(2) != nullptr);
  if (gui_Gadget* c = findChildById(gemsMark)) c->setVisible(at(3) != nullptr);
}

void kavrel_LevelGadget::setSelected(jboolean on) {
  // Without data the state is set directly and the highlighted flag is left alone.
  if (hasRow()) setHighlighted(on);
  else setState(on ? selectedState : plain);
}

void kavrel_LevelGadget::setHighlighted(jboolean on) {
  gui_control_ListElement::setHighlighted(on);
  setState(highlighted ? selectedState : hover ? hoveredState : plain);
}

void kavrel_LevelGadget::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_control_ListElement::mouseEvent(eventId, modifiers, x, y);
  if (hasRow() && !highlighted && (eventId == MOUSE_ENTERED || eventId == MOUSE_EXITED))
    setState(hover ? hoveredState : plain);
}

void kavrel_LevelGadget::setState(jint newState) {
  if (newState == state) return;
  gui_control_ListElement::setState(newState);
  for (jint i = 0; i < childCount(); i++) {
    gui_Gadget* child = childAtIndex(i);
    // Only children 0 to 2 follow the row's state; the marks keep their own.
    if (child->id >= 0 && child->id <= nameLabel) child->setState(newState);
  }
}
