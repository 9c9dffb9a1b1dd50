// The plainest look a container can have: its rectangle filled with the
// colour of the layout key "bgnd.color" (the key the backgrounds read), and
// nothing when there is none. Containers use it while the composite look,
// which paints backgrounds, icons and labels, is not connected.
#pragma once
#include "gui/Look.h"

class gui_FillLook : public gui_Look {
  J_CLASS(gui_FillLook)

public:
  gui_FillLook() = default;

  gui_Look* newInstance() override { return jnew<gui_FillLook>(); }
  void paint(gui_GC* gc) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  jint colour = 0;  // ARGB, 0 = none
};
