// One row of a list: shows an item (a look, a text, or texts for its
// children by id) and reports presses to its list.
#pragma once
#include "gui/GadgetContainer.h"

class gui_control_ListElement : public gui_GadgetContainer {
  J_CLASS(gui_control_ListElement)

public:
  gui_control_ListElement(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void paint(gui_GC* gc) override;
  virtual void setSelected(jboolean on) { setHighlighted(on); }
  virtual void setData(java_lang_Object* item);

  void showItem(java_lang_Object* item);

  java_lang_Object* data = nullptr;
  jboolean hasData = false;
};
