// The framework's start panel (197): any button ends it; button 1 keeps
// the panel (result 1), every other one leaves it (result 0).
#pragma once
#include "gui/GadgetDialog.h"

class sp_PromoDialog : public gui_GadgetDialog {
  J_CLASS(sp_PromoDialog)

public:
  static constexpr jint stayButton = 1, offerButton = 6;

  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;
};
