// A gadget with no behaviour beyond the base's: what the factory builds for
// the control types (labels, buttons, lists...) until the controls are
// connected, so that layouts naming them still load.
#pragma once
#include "gui/Gadget.h"

class gui_PlainGadget : public gui_Gadget {
  J_CLASS(gui_PlainGadget)

public:
  using gui_Gadget::gui_Gadget;
};
