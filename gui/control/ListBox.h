// A vector of items shown through the rows of a list and scrolled by a
// scroll bar; items may be kept sorted, one may be selected. Clicking a row
// selects its item, clicking the selected row again activates it.
#pragma once
#include "gui/GadgetContainer.h"

class gui_control_List;
class gui_control_Scrollbar;
class util_AsynVector;

class gui_control_ListBox : public gui_GadgetContainer {
  J_CLASS(gui_control_ListBox)

public:
  static constexpr jint MOUSE_WHEEL = 507;
  static constexpr jint ACTIVATED = -2;

  gui_control_ListBox(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void createChildren(gui_GadgetParameters* params) override;

  void addItem(java_lang_Object* item);
  void addLayoutItems(java_lang_String* list);
  void removeAt(jint index);
  void clear();
  void setItem(jint index, java_lang_Object* item);
  void select(jint index, jboolean report);
  void makeVisible(jint index);
  void setSortMode(jint mode);
  void resort(java_lang_Object* item);
  void updateRange();
  jint itemCount();
  java_lang_Object* itemAt(jint index);
  java_lang_Object* selectedItem() { return itemAt(selected); }
  jint visibleRows();
  void refreshRows();

  util_AsynVector* items;
  gui_control_Scrollbar* scrollbar = nullptr;
  gui_control_List* list = nullptr;
  jboolean hide = false;
  jboolean reserved = false;
  jint sortMode = 0;
  jint first = 0;
  jint selected = -1;
  jint pixelOffset = 0;
  jint noticeMode = 0;

private:
  void takePosition(jint p, jboolean refresh);
  void scrollTo(jint position);
  jint scrollPosition();
  void rowCommand(jint row, jint value);
  void repaintItem(jint index);
  gui_Gadget* rowOf(jint index);
  jboolean userDragsScrollbar();
};
