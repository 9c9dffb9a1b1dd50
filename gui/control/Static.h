// The passive controls: they only show something and take no input, so
// they are made disabled (no hover, no focus). A static's inner rectangle
// is what the mouse hits, so a label's margins do not catch clicks.
#pragma once
#include "gui/Gadget.h"

class rt_image_Image;

class gui_control_Static : public gui_Gadget {
  J_CLASS(gui_control_Static)

public:
  gui_control_Static(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  jboolean contains(jint x, jint y) override;
  void configure(gui_GadgetParameters* params) override;
};

class gui_control_Label : public gui_control_Static {
  J_CLASS(gui_control_Label)

public:
  using gui_control_Static::gui_control_Static;

  void configure(gui_GadgetParameters* params) override;
};

// A picture drawn 1:1 at the gadget's top-left corner under its look.
class gui_control_Canvas : public gui_control_Static {
  J_CLASS(gui_control_Canvas)

public:
  using gui_control_Static::gui_control_Static;

  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void paint(gui_GC* gc) override;

  rt_image_Image* image = nullptr;
};
