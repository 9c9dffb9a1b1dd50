// The small popup the root shows for the gadget under the pointer. It sizes
// itself to its text (plus the size its layout gives it), anchors itself to
// the point it is given and, when its layout says so, flips to another
// anchor or is pushed back inside the root. A tip whose text has one
// alternative per state shows the one of its gadget's state.
#pragma once
#include "gui/BufferedGadgetContainer.h"

class gui_look_TextStyle;

class gui_control_ToolTip : public gui_BufferedGadgetContainer {
  J_CLASS(gui_control_ToolTip)

public:
  // The alternative anchor that keeps the tip inside the root instead.
  static constexpr jint KEEP_INSIDE = 0x8000000;

  gui_control_ToolTip(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void setState(jint newState) override;
  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void setText(java_lang_String* newText) override;

  void show(java_lang_String* tipText, jint line, jint x, jint y);
  void followState(jint index);
  void layout();

  gui_look_TextStyle* style = nullptr;
  jint pointX = 0;
  jint pointY = 0;
  jint extraWidth = 0;
  jint extraHeight = 0;
  jint xAnchor = 0;
  jint yAnchor = 0;
  jint altXAnchor = 0;
  jint altYAnchor = 0;

private:
  void readAnchors(gui_GadgetParameters* params, java_lang_String* key, jint* anchor, jint* alternative);
  gui_look_TextStyle* findStyle();
  void selectLine(jint line);
  jboolean textIsEmpty();
  static jint place(jint point, jint anchor, jint alternative, jint size, jint low, jint high);
  void hide();
};
