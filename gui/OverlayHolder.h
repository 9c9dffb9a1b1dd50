// The dialog that owns overlays: opening it starts its primary overlay's
// target, closing it stops the target, and the commands 100 to 999 that
// its children report go to the target as actions.
#pragma once
#include "gui/GadgetDialog.h"

class gui_Overlay;

class gui_OverlayHolder : public gui_GadgetDialog {
  J_CLASS(gui_OverlayHolder)

public:
  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void resetChildren() override;
  void close() override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;

  gui_Overlay* primaryOverlay = nullptr;
};
