// One frame of an icon set placed inside a box by two anchor codes; a line
// item too, so icons can stand in rich text.
#pragma once
#include "gui/look/Lineable.h"

class gui_GadgetEnvironment;
class gui_GadgetParameters;
class gui_look_FontEnvironment;
class gui_look_IconSet;

class gui_look_Icon : public gui_look_Lineable {
  J_CLASS(gui_look_Icon)

public:
  // The frame that means "the gadget's state".
  static constexpr jint STATE_FRAME = -1;

  // "rtl,x[!x'],y,frame,iconset..." (frame "%" = the gadget's state).
  static gui_look_Icon* fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec);
  // From the keys "img" (empty or "-": no icon), "cnt", "ndx", "x" and "y".
  static gui_look_Icon* fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl);

  gui_look_Icon(gui_look_IconSet* icons, jint xAnchor, jint yAnchor, jint frame);

  void paint(gui_GC* gc, jint x, jint y, jint width, jint height) override;
  gui_look_Lineable* split(jint width, jboolean force) override;
  jint width() override;
  virtual void paintFrame(gui_GC* gc, jint x, jint y, jint width, jint height, jint frame);

  gui_look_IconSet* icons;
  jint xAnchor;
  jint yAnchor;
  jint frame;
};
