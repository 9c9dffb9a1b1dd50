// A screen: a full-size container placed in its parent by alignment anchors
// ("x", "y"), with the list of gadgets that Tab moves the focus through. A
// panel opens its sibling dialogs, modally (it is disabled until the dialog
// reports) or not.
#pragma once
#include "gui/ControllableGadgetContainer.h"

class gui_GadgetPanel : public gui_ControllableGadgetContainer {
  J_CLASS(gui_GadgetPanel)

public:
  gui_GadgetPanel(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  virtual void show();

  // False when there is no sibling dialog with that id.
  jboolean openDialog(jint dialogId, jboolean modal);
  void closeDialog(jint dialogId);
  // g joins the focus list of its panel and takes the focus when its
  // parent has no focused child yet.
  static void registerFocusable(gui_Gadget* g);
  // The next (previous) reachable gadget of g's panel's focus list takes
  // the focus, wrapping around.
  static void focusNext(gui_Gadget* g, jboolean backward);

  jint openDialogId = 0;
  util_AsynVector* focusList;

protected:
  // The dialog among this panel's siblings.
  gui_GadgetPanel* siblingDialog(jint dialogId);
  void becomeVisible();

private:
  jint alignmentOffset(gui_GadgetParameters* params, java_lang_String* key, jboolean horizontal);
};
