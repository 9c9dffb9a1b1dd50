/*
 * Adds three gadget types and a window-event path to the toolkit's component. The constructor ties
 * each type number to its name, and the two create methods build the matching gadget or pass the
 * type on to the base class. Window events reach the running game first and the base class last.
 */
#include "game/sp/SPComponent.h"

#include "game/sp/Game.h"
#include "game/sp/OptionsDialog.h"
#include "game/sp/PromoDialog.h"
#include "game/sp/SPPanel.h"
#include "gui/GadgetDialog.h"
#include "gui/GadgetEnvironment.h"

J_DEFINE_CLASS(sp_SPComponent, gui_GadgetComponent, nullptr)

sp_SPComponent::sp_SPComponent(rt_loader_LoaderPeer* peer, rt_Resources* resources)
    : gui_GadgetComponent(peer, resources) {
  registerGadgetType(TYPE_SP_PANEL, "SPPanel"_j);
  registerGadgetType(TYPE_PROMO, "Promo"_j);
  registerGadgetType(TYPE_OPTIONS, "Options"_j);
}

gui_Gadget* sp_SPComponent::createGadget(jint type, jint id, java_lang_String* name) {
  if (type == TYPE_SP_PANEL) return jnew<sp_SPPanel>(environment, id, name);
  if (type == TYPE_PROMO) return jnew<sp_PromoDialog>(environment, id, name);
  return gui_GadgetComponent::createGadget(type, id, name);
}

gui_Gadget* sp_SPComponent::createCustomGadget(jint type, jint id, java_lang_String* name) {
  if (type == TYPE_OPTIONS) return jnew<sp_OptionsDialog>(environment, id, name);  // registers itself
  return gui_GadgetComponent::createCustomGadget(type, id, name);
}

jint sp_SPComponent::handleWindowEvent(jint id) {
  gui_OverlayTarget* running = findTarget(true);
  // A nonzero answer from the game ends the handling here, so neither the options dialog nor the
  // base class sees the event.
  if (running != nullptr && jInstanceOf(running, &sp_Game::classRecord) &&
      static_cast<sp_Game*>(running)->handleWindowEvent(id))
    return 1;
  if ((id == 220 || id == 221) && optionsDialog != nullptr && optionsDialog->visible)
    refreshScreenToggles(optionsDialog);
  return gui_GadgetComponent::handleWindowEvent(id);
}

void sp_SPComponent::refreshScreenToggles(gui_GadgetDialog* dialog) {
  // registerOptionsDialog takes any gui_GadgetDialog, so the class is checked before the cast.
  if (jInstanceOf(dialog, &sp_OptionsDialog::classRecord)) static_cast<sp_OptionsDialog*>(dialog)->refreshScreenToggles();
}
