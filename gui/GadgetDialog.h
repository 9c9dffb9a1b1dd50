// A panel that an owner panel opens, modally (the owner is disabled until
// the dialog finishes) or not. It reports the child that ended it (the
// pressed button's id) to its owner as a command; CMD_HIDE cancels it.
#pragma once
#include "gui/GadgetPanel.h"

class gui_GadgetDialog : public gui_GadgetPanel {
  J_CLASS(gui_GadgetDialog)

public:
  gui_GadgetDialog(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void moveBy(jint dx, jint dy) override;
  void setState(jint newState) override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void resizeBy(jint dw, jint dh) override;
  void createChildren(gui_GadgetParameters* params) override;
  virtual void close();
  virtual void open(gui_GadgetPanel* newOwner, jboolean isModal);
  virtual void finish(jint result, java_lang_Object* obj);

  // ---- the children, by id (0: the dialog itself) ----
  java_lang_String* getInputText(jint childId);
  jint getSelectedIndex(jint childId);
  void commandChildOrSelf(jint childId, jint code, jint value, java_lang_Object* obj);
  void fillList(jint childId, jStringArray* items, jint selected);
  void setChildText(jint childId, java_lang_String* text);
  void setChildState(jint childId, jboolean on);
  void setChildEnabled(jint childId, jboolean on);
  void setChildVisible(jint childId, jboolean on);

  gui_GadgetPanel* owner = nullptr;
  jboolean modal = false;
  gui_Gadget* dragger = nullptr;

private:
  void createDragHandle(gui_GadgetParameters* params);
  void reapplyDragLimits();
  void cancel();
  void markDialogChange();
};
