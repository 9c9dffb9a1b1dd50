// The framework's gadget component: the toolkit's, with the framework's
// gadget types ("SPPanel" 28, "Promo" 29, "Options" 32), window events
// offered to the running game first, and the options dialog that
// registered itself last, which refreshes its screen toggles when the
// full-screen mode changes.
#pragma once
#include "gui/GadgetComponent.h"

class gui_GadgetDialog;

class sp_SPComponent : public gui_GadgetComponent {
  J_CLASS(sp_SPComponent)

public:
  static constexpr jint TYPE_SP_PANEL = 28;
  static constexpr jint TYPE_PROMO = 29;
  static constexpr jint TYPE_OPTIONS = 32;

  sp_SPComponent(rt_loader_LoaderPeer* peer, rt_Resources* resources);

  gui_Gadget* createGadget(jint type, jint id, java_lang_String* name) override;
  gui_Gadget* createCustomGadget(jint type, jint id, java_lang_String* name) override;
  jint handleWindowEvent(jint id) override;

  // Every options dialog calls this when it is made.
  void registerOptionsDialog(gui_GadgetDialog* dialog) { optionsDialog = dialog; }
  // Called for a full-screen switch while the options dialog is shown.
  virtual void refreshScreenToggles(gui_GadgetDialog* dialog);

  gui_GadgetDialog* optionsDialog = nullptr;
};
