// A group with an optional label (its child with id 0xFFFF), which is kept
// apart from the ids: the label's reports arrive as the frame's own.
#pragma once
#include "gui/GadgetGroup.h"

class gui_control_Frame : public gui_GadgetGroup {
  J_CLASS(gui_control_Frame)

public:
  using gui_GadgetGroup::gui_GadgetGroup;

  void setState(jint newState) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void registerId(gui_Gadget* child) override;
  // "xctls" names children whose keys lie outside the frame's section.
  void createChildren(gui_GadgetParameters* params) override;

  gui_Gadget* label = nullptr;
};
