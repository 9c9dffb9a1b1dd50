// The text of a gadget in a text style, on one line (cut with an ellipsis,
// the full text then becoming the gadget's tooltip) or wrapped into lines.
#pragma once
#include "gui/Look.h"

class gui_look_TextStyle;

class gui_look_LabelLook : public gui_Look {
  J_CLASS(gui_look_LabelLook)

public:
  gui_look_LabelLook() = default;

  gui_Look* newInstance() override;
  void paint(gui_GC* gc) override;
  jint measure(gui_Gadget* gadget) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  jboolean isSameAs(gui_look_LabelLook* other);

  gui_look_TextStyle* style = nullptr;
  jboolean wrap = false;

private:
  void paintWrapped(gui_GC* gc, gui_Gadget* gadget);
};
