/*
 * Picks one of up to four looks from a gadget's flags and passes painting and resolving on to it.
 * configure builds the enabled look first, since variant compares against it, and records in flags
 * which gadget changes can alter the picture. update hands those flags back, so they have to agree
 * with the order of tests in selectLook.
 */
#include "gui/look/ActionLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/look/CompositeLook.h"

J_DEFINE_CLASS(gui_look_ActionLook, gui_look_MultiLook, nullptr)

gui_Look* gui_look_ActionLook::selectLook(gui_Gadget* gadget) {
  // Disabled beats pressed, and pressed beats hover. A missing variant falls back straight to the
  // enabled look, not to the next test, and the result is null when that is missing too.
  gui_look_CompositeLook* chosen;
  if (!gadget->enabled) chosen = disabledLook;
  else if (gadget->highlighted) chosen = pressedLook;
  else if (gadget->hover) chosen = hoverLook;
  else chosen = enabledLook;
  return chosen != nullptr ? chosen : enabledLook;
}

jint gui_look_ActionLook::update(gui_Gadget*) { return flags; }

gui_Look* gui_look_ActionLook::newInstance() { return jnew<gui_look_ActionLook>(); }

void gui_look_ActionLook::paint(gui_GC* gc) {
  if (gc->gadget == nullptr) return;
  gui_Look* look = selectLook(gc->gadget);
  if (look != nullptr) look->paint(gc);
}

jint gui_look_ActionLook::measure(gui_Gadget*) { return 0; }

gui_Look* gui_look_ActionLook::resolve(gui_Gadget* gadget) {
  gui_Look* look = selectLook(gadget);
  return look == nullptr ? nullptr : look->resolve(gadget);
}

// One of the variant sections, dropped when it shows nothing of its own.
gui_look_CompositeLook* gui_look_ActionLook::variant(gui_GadgetEnvironment* env, gui_GadgetParameters* params,
                                                     jboolean rtl, java_lang_String* section) {
  params->switchSection(section);
  auto* look = jnew<gui_look_CompositeLook>();
  if (!look->configure(env, params, rtl)) return nullptr;
  if (enabledLook != nullptr && look->isSameAs(enabledLook)) return nullptr;
  return look;
}

jboolean gui_look_ActionLook::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) {
  params->pushSectionChain("enabled"_j);
  if (enabledLook == nullptr) enabledLook = jnew<gui_look_CompositeLook>();
  if (!enabledLook->configure(env, params, rtl)) enabledLook = nullptr;
  disabledLook = variant(env, params, rtl, "disabled"_j);
  hoverLook = variant(env, params, rtl, "focused"_j);
  pressedLook = variant(env, params, rtl, "pressed"_j);
  params->popSectionChain();
  // Hover also depends on the highlight: pressing a hovered gadget that has no pressed look
  // switches it from the hover look to the enabled one.
  if (hoverLook != nullptr) flags |= DEPENDS_ON_HOVER | DEPENDS_ON_HIGHLIGHTED;
  if (pressedLook != nullptr) flags |= DEPENDS_ON_HIGHLIGHTED;
  return true;
}
