// A control built of fixed parts with ids from 0x10000 up (scroll bars,
// sliders, progress bars).
#pragma once
#include "gui/GadgetContainer.h"

class gui_CompositeGadget : public gui_GadgetContainer {
  J_RECORD(gui_CompositeGadget)

public:
  using gui_GadgetContainer::gui_GadgetContainer;

  // The parts show the state of the whole.
  void setState(jint newState) override;
};
