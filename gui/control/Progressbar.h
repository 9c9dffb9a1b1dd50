// A bar that grows with its value from its start edge (a vertical one from
// its bottom upwards); it takes no input.
#pragma once
#include "gui/CompositeGadget.h"

class gui_control_Static;

class gui_control_Progressbar : public gui_CompositeGadget {
  J_CLASS(gui_control_Progressbar)

public:
  gui_control_Progressbar(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void createChildren(gui_GadgetParameters* params) override;

  void layout(jint a);
  void setValue(jint v, jboolean report);
  // The bar's length for value a.
  jint barLength(jint a);

  jboolean horizontal = true;
  jint value = 0;
  jint maximum = 0;
  jint minimumBar = 0;
  jint granularity = 0;
  jint track = 0;
  gui_control_Static* bar = nullptr;
};
