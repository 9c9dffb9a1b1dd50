#include "gui/GadgetGroup.h"

J_DEFINE_CLASS(gui_GadgetGroup, gui_GadgetContainer, nullptr)

// The chain of registrations climbs through every enclosing group to the
// first plain container; it ends at the root, which has no parent.
void gui_GadgetGroup::registerId(gui_Gadget* child) {
  gui_GadgetContainer::registerId(child);
  if (parent != nullptr) parent->registerId(child);
}

void gui_GadgetGroup::resetChildren() {
  for (jint i = childCount() - 1; i >= 0; i--) childAtIndex(i)->reset();
}
