// The look that draws: a background, then an icon, then a label, each
// optional, configured from the sections "bgnd", "icon" and "label".
#pragma once
#include "gui/Look.h"

class gui_look_Icon;
class gui_look_LabelLook;

class gui_look_CompositeLook : public gui_Look {
  J_CLASS(gui_look_CompositeLook)

public:
  gui_look_CompositeLook() = default;

  gui_Look* newInstance() override;
  void paint(gui_GC* gc) override;
  jint measure(gui_Gadget* gadget) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  // Same background and icon objects and equal labels.
  jboolean isSameAs(gui_look_CompositeLook* other);

  gui_Look* background = nullptr;
  gui_look_LabelLook* label = nullptr;
  gui_look_Icon* icon = nullptr;
};
