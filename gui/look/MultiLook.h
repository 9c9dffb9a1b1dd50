// A look that hands every operation to one of several sub-looks, chosen per
// gadget (by state, by flags) when it is asked.
#pragma once
#include "gui/Look.h"

class gui_look_MultiLook : public gui_Look {
  J_RECORD(gui_look_MultiLook)

public:
  virtual gui_Look* selectLook(gui_Gadget* gadget) = 0;

protected:
  gui_look_MultiLook() = default;
};
