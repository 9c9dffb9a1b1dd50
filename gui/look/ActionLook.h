// Four composite looks chosen by the gadget's flags: disabled, pressed,
// hovered, or plain enabled. Variants equal to the enabled look are dropped,
// so a gadget whose variants do not differ never repaints on hover or press.
#pragma once
#include "gui/look/MultiLook.h"

class gui_look_CompositeLook;

class gui_look_ActionLook : public gui_look_MultiLook {
  J_CLASS(gui_look_ActionLook)

public:
  gui_look_ActionLook() = default;

  jint update(gui_Gadget* gadget) override;
  gui_Look* newInstance() override;
  void paint(gui_GC* gc) override;
  jint measure(gui_Gadget* gadget) override;
  gui_Look* resolve(gui_Gadget* gadget) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;
  gui_Look* selectLook(gui_Gadget* gadget) override;

  gui_look_CompositeLook* disabledLook = nullptr;
  gui_look_CompositeLook* enabledLook = nullptr;
  gui_look_CompositeLook* hoverLook = nullptr;
  gui_look_CompositeLook* pressedLook = nullptr;
  jint flags = 0;

private:
  gui_look_CompositeLook* variant(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl,
                                  java_lang_String* section);
};
