/*
 * Steps a button through the states its look marks as reachable. A click ends in fire, which finds
 * the next such state and passes it to choose, while commands set a state without telling the
 * parent. The inactive flag is derived from the current state and the reachable table, so each
 * change of state here is followed by update.
 */
#include "gui/control/MultiState.h"

#include "gui/GadgetContainer.h"
#include "gui/GadgetParameters.h"
#include "gui/look/ActionLook.h"
#include "gui/look/MultiStateLook.h"

J_DEFINE_CLASS(gui_control_MultiState, gui_control_Button, nullptr)

java_lang_String* gui_control_MultiState::defaultStates() { return "off,on"_j; }

// A "states" key makes the gadget's own multi-state look around the action
// look; without one the default states apply.
void gui_control_MultiState::configure(gui_GadgetParameters* params) {
  if (look == nullptr) {
    if (params->get("states"_j) != nullptr)
      look = jnew<gui_look_ActionLook>();
    else
      look = jnew<gui_look_MultiStateLook>(jnew<gui_look_ActionLook>(), defaultStates());
  }
  gui_control_Button::configure(params);
  update();
}

jintArray* gui_control_MultiState::reachableStates() {
  if (look == nullptr || !jInstanceOf(look, &gui_look_MultiStateLook::classRecord)) return nullptr;
  return static_cast<gui_look_MultiStateLook*>(look)->reachable;
}

void gui_control_MultiState::update() {
  jintArray* reachable = reachableStates();
  jint count = 0;
  jint only = -1;
  if (reachable != nullptr)
    for (jint i = 0; i < reachable->length; i++)
      if (reachable->data[i] != 0) {
        count++;
        only = i;
      }
  // A single reachable state counts only while the button is elsewhere: if just state 1 is
  // reachable, the button is active in state 0 and inactive in state 1.
  jboolean now = reachable == nullptr || count == 0 || (count == 1 && only == state);
  if (now == inactive) return;
  inactive = now;
  // The parent works out the hover again only after the flag has flipped, as isActive depends on
  // it.
  if (parent != nullptr) parent->updateHover();
}

jboolean gui_control_MultiState::isActive() { return !inactive && visible && enabled; }

void gui_control_MultiState::choose(jint newState) {
  if (newState != state) setState(newState);
  if (keepState) defaultValue = newState;
  update();
  // Reported last, when the state, the remembered value and the activity already agree.
  notifyParent(newState, nullptr);
}

void gui_control_MultiState::fire() {
  jintArray* reachable = reachableStates();
  if (reachable == nullptr || reachable->length == 0) return;
  jint n = reachable->length;
  for (jint step = 1; step <= n; step++) {
    // With three states and the current one 1, the order tried is 2, 0, 1. Coming back to the
    // current state ends the search without a report.
    jint candidate = (state + step) % n;
    // The remainder of a negative state is negative, so it is moved into the table's range.
    if (candidate < 0) candidate += n;
    if (reachable->data[candidate] == 0) continue;
    if (candidate != state) choose(candidate);
    return;
  }
}

void gui_control_MultiState::reset() {
  jint remembered = defaultValue;
  setState(0);
  update();
  // The state passes through 0, and the parent hears only of a remembered value other than 0.
  if (remembered != 0) {
    setState(remembered);
    update();
    notifyParent(remembered, nullptr);
  }
}

void gui_control_MultiState::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE || code == CMD_SET_STATE) {
    setState(value);
    if (keepState) defaultValue = value;
    update();
    if (code == CMD_SET_STATE) releaseMouse();
    return;
  }
  gui_control_Button::command(code, value, obj);
}

void gui_control_MultiState::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (keyCode == KEY_CODE_HOTKEY && keyChar != DEFAULT_HOTKEY_VALUE) {
    // The key's character carries the wanted state itself. It is chosen without consulting the
    // reachable table, so a hotkey can set a state that clicking skips. 401 is the key press;
    // other events of this key are swallowed.
    if (eventId == 401 && keyChar != state) choose(keyChar);
    return;
  }
  gui_control_Button::keyEvent(eventId, modifiers, keyCode, keyChar);
}
