/*
 * Forwards update, paint and resolve to the sub-look picked by the gadget's state number.
 * configure has to succeed first: it builds looks and reachable in step, one entry per state name,
 * so a state number indexes both arrays. Until then selectLook yields null, and the forwarding
 * methods return 0 or null or draw nothing.
 */
#include "gui/look/MultiStateLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/InitStringList.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntVector.h"

J_DEFINE_CLASS(gui_look_MultiStateLook, gui_look_MultiLook, nullptr)
J_DEFINE_ARRAY(A22, gui_Look*, &gui_Look::classRecord)

gui_look_MultiStateLook::gui_look_MultiStateLook(gui_Look* templateLook, java_lang_String* defaultStates)
    : states(defaultStates), templateLook(templateLook) {}

gui_Look* gui_look_MultiStateLook::selectLook(gui_Gadget* gadget) {
  if (looks == nullptr || looks->length == 0) return nullptr;
  jint state = gadget->state;
  // A state outside the list falls back to the first look: with three looks, states 3 and -1 both
  // show looks 0.
  return state >= 0 && state < looks->length ? looks->data[state] : looks->data[0];
}

jint gui_look_MultiStateLook::update(gui_Gadget* gadget) {
  gui_Look* look = selectLook(gadget);
  return look == nullptr ? 0 : look->update(gadget);
}

void gui_look_MultiStateLook::paint(gui_GC* gc) {
  if (gc->gadget == nullptr) return;
  gui_Look* look = selectLook(gc->gadget);
  if (look != nullptr) look->paint(gc);
}

gui_Look* gui_look_MultiStateLook::resolve(gui_Gadget* gadget) {
  gui_Look* look = selectLook(gadget);
  return look == nullptr ? nullptr : look->resolve(gadget);
}

jboolean gui_look_MultiStateLook::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) {
  java_lang_String* spec = params->get("states"_j);
  // The parameter replaces the default list for good, so a later configure without it starts from
  // this value.
  if (spec != nullptr) states = spec;
  if (states == nullptr) return false;
  auto* names = jnew<gui_InitStringList>(params, states);
  auto* configured = jnew<util_AsynVector>(4, 0);
  auto* canReach = jnew<util_IntVector>(4, 0);
  bool first = true;
  while (names->hasMore()) {
    java_lang_String* name = names->next();
    if (name == nullptr) name = ""_j;
    // A starred state keeps its look and its index, so it can still be selected by number; only
    // its reachable entry becomes 0.
    bool hidden = name->length() > 0 && name->charAt(0) == '*';
    if (hidden) name = name->substring(1);
    gui_Look* look = templateLook->newInstance();
    // Only the first name pushes and later ones switch, so the single pop after the loop balances
    // the chain.
    if (first) params->pushSectionChain(name);
    else params->switchSection(name);
    first = false;
    look->configure(env, params, rtl);
    configured->addElement(look);
    canReach->addElement(hidden ? 0 : 1);
  }
  if (!first) params->popSectionChain();
  if (configured->elementCount == 0) return false;
  looks = jNewArray<gui_Look*>(configured->elementCount);
  reachable = canReach->toArray();
  reachableCount = 0;
  for (jint i = 0; i < configured->elementCount; i++) {
    looks->data[i] = static_cast<gui_Look*>(configured->elementAt(i));
    // The entries are 0 or 1, so their sum is the count: states a, *b and c give 1, 0, 1 and a
    // total of 2.
    reachableCount += reachable->data[i];
  }
  return true;
}
