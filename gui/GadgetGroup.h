// A container whose children are also addressable from its parent (a frame,
// a radio group, a list, a text input): a dialog finds the inputs of a
// frame directly by their ids. Resetting resets every child, with or
// without id.
#pragma once
#include "gui/GadgetContainer.h"

class gui_GadgetGroup : public gui_GadgetContainer {
  J_RECORD(gui_GadgetGroup)

public:
  using gui_GadgetContainer::gui_GadgetContainer;

  void registerId(gui_Gadget* child) override;
  void resetChildren() override;
};
