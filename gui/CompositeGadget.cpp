/*
 * Passes a state change on to every child after applying it to itself.
 */
#include "gui/CompositeGadget.h"

J_DEFINE_CLASS(gui_CompositeGadget, gui_GadgetContainer, nullptr)

void gui_CompositeGadget::setState(jint newState) {
  gui_GadgetContainer::setState(newState);
  for (jint i = 0; i < childCount(); i++) childAtIndex(i)->setState(newState);
}
