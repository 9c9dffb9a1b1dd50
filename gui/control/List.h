// The rows of a list box: as many row gadgets as fill its area, in reading
// order, all configured from the section "elem". Their reports go on to the
// list box.
#pragma once
#include "gui/GadgetGroup.h"

class gui_control_ListElement;

class gui_control_List : public gui_GadgetGroup {
  J_CLASS(gui_control_List)

public:
  static constexpr jint FIRST_ROW = 0x10000;
  static constexpr jint maxRows = 1000;

  gui_control_List(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void createChildren(gui_GadgetParameters* params) override;

  jint rowCount() { return childCount(); }
  gui_Gadget* row(jint r) { return childAtIndex(r); }

  java_lang_String* rowClass;
  jboolean follow = false;
  jboolean pixelScroll = false;
  jint rowStep = 0;
  jboolean partial = false;
  jint rangeTop = 0;
  jint rangeHeight = 0;

private:
  void readRange(gui_GadgetParameters* params);
};
