/*
 * Moves one item at a time between a list and its row on screen. A CMD_SET_VALUE command goes to
 * showItem, which stores the item, shows or hides the row, and has setData turn the item into a
 * look, a text or texts for the children. Presses and positive commands travel the other way, to
 * the parent, with the stored item attached.
 */
#include "gui/control/ListElement.h"

#include "gui/Look.h"
#include "gui/look/ActionLook.h"

J_DEFINE_CLASS(gui_control_ListElement, gui_GadgetContainer, nullptr)

gui_control_ListElement::gui_control_ListElement(gui_GadgetEnvironment* environment, jint id,
                                                 java_lang_String* name)
    : gui_GadgetContainer(environment, id, name) {
  visible = false;
}

void gui_control_ListElement::configure(gui_GadgetParameters* params) {
  if (look == nullptr) look = jnew<gui_look_ActionLook>();
  gui_GadgetContainer::configure(params);
  // Hidden again after the base configuration, so that a row starts invisible until showItem gives
  // it an item.
  visible = false;
}

void gui_control_ListElement::setData(java_lang_Object* item) {
  data = item;
  if (item == nullptr) return;
  if (jInstanceOf(item, &gui_Look::classRecord)) {
    look = static_cast<gui_Look*>(item);
  } else if (jInstanceOf(item, &java_lang_String::classRecord)) {
    setText(static_cast<java_lang_String*>(item));
  } else if (item->getClass() == jArrayRecordOf<java_lang_String*>()) {
    auto* texts = static_cast<jStringArray*>(item);
    for (jint i = 0; i < childCount(); i++) {
      gui_Gadget* child = childAtIndex(i);
      // Ids count from 1, so with two texts child 1 gets the first, child 2 the second, and child
      // 3 gets null.
      if (child->id < 1 || child->id > 0xFFFF) continue;
      java_lang_String* t = child->id <= texts->length ? texts->data[child->id - 1] : nullptr;
      child->command(CMD_SET_TEXT, 0, t);
    }
  }
}

void gui_control_ListElement::showItem(java_lang_Object* item) {
  // Identity decides, not content: an object changed in place is not shown again by passing it
  // once more.
  if (item == data && hasData == (item != nullptr)) return;
  releaseMouse();
  repaint();
  hasData = item != nullptr;
  setVisible(hasData);
  setData(item);
}

void gui_control_ListElement::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE) {
    showItem(obj);
  } else if (code > 0) {
    // The sender's own object is replaced by the row's item, which tells the parent what the
    // command concerns.
    if (parent != nullptr) parent->command(code, value, data);
  } else {
    gui_GadgetContainer::command(code, value, obj);
  }
}

void gui_control_ListElement::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  gui_GadgetContainer::mouseEvent(eventId, modifiers, x, y);
  if (eventId == MOUSE_PRESSED && (modifiers & 0x10) != 0 && hasData && captured)
    if (parent != nullptr) parent->command(id, highlighted ? 1 : 0, data);
}

// A row without an item shows no hover.
void gui_control_ListElement::paint(gui_GC* gc) {
  // The flag is lowered for the base painting and then put back, so the real hover state survives.
  jboolean hovered = hover;
  if (!hasData) hover = false;
  gui_GadgetContainer::paint(gc);
  hover = hovered;
}
