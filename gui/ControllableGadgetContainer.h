// The base of the containers the layout places and the component drives:
// panels (and with them dialogs) and overlays.
#pragma once
#include "gui/BufferedGadgetContainer.h"

class gui_ControllableGadgetContainer : public gui_BufferedGadgetContainer {
  J_RECORD(gui_ControllableGadgetContainer)

public:
  using gui_BufferedGadgetContainer::gui_BufferedGadgetContainer;
};
