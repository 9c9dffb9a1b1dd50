// The framework's start panel ("Promo"): it stands over the game between
// demos. Its first button keeps it (result 1); any other button lets the
// game go on to its menu (result 0).
#pragma once
#include "gui/GadgetDialog.h"

class sp_PromoDialog : public gui_GadgetDialog {
  J_CLASS(sp_PromoDialog)

public:
  static constexpr jint keepButton = 1;
  static constexpr jint playButton = 6;

  using gui_GadgetDialog::gui_GadgetDialog;

  void command(jint code, jint value, java_lang_Object* obj) override;
  void open(gui_GadgetPanel* newOwner, jboolean isModal) override;
};
