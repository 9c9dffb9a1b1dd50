// One look per gadget state, each a configured copy of a template look (an
// action look, or the gadget's previous look). States named with a leading
// "*" cannot be reached by clicking.
#pragma once
#include "gui/look/MultiLook.h"

class gui_look_MultiStateLook : public gui_look_MultiLook {
  J_CLASS(gui_look_MultiStateLook)

public:
  gui_look_MultiStateLook(gui_Look* templateLook, java_lang_String* defaultStates);

  jint update(gui_Gadget* gadget) override;
  void paint(gui_GC* gc) override;
  gui_Look* resolve(gui_Gadget* gadget) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;
  gui_Look* selectLook(gui_Gadget* gadget) override;

  jArray<gui_Look*>* looks = nullptr;
  jintArray* reachable = nullptr;
  jint reachableCount = 0;
  java_lang_String* states;
  gui_Look* templateLook;
};

J_DECLARE_ARRAY(gui_Look*);
