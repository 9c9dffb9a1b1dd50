/*
 * Keeps at most one radio of a group selected and lets a hot key borrow the selection while it is
 * held. State changes pass through the radio's setState, which tells the group; the group then
 * clears the radio it had before. A held key goes from keyEvent to holdHotkey, which has the group
 * remember its selection before choosing and asks for it back on release.
 */
#include "gui/control/Radio.h"

J_DEFINE_CLASS(gui_control_RadioGroup, gui_GadgetGroup, nullptr)
J_DEFINE_CLASS(gui_control_Radio, gui_control_MultiState, nullptr)

// ---- the group ------------------------------------------------------------------

void gui_control_RadioGroup::command(jint code, jint value, java_lang_Object* obj) {
  // Codes in this range go to the parent unchanged, and are dropped when there is none; the rest
  // get the base handling.
  if (code >= 1 && code <= 0xFFFF) {
    if (parent != nullptr) parent->command(code, value, obj);
    return;
  }
  gui_GadgetGroup::command(code, value, obj);
}

void gui_control_RadioGroup::select(gui_control_Radio* radio) {
  gui_control_Radio* previous = selected;
  // Must precede setState(0) below: the old radio then no longer finds itself in selected and does
  // not null it.
  selected = radio;
  if (previous == nullptr || previous == radio || previous->state == 0) return;
  previous->setState(0);
  if (previous->keepState) previous->defaultValue = 0;
  previous->update();
}

void gui_control_RadioGroup::rememberSelection() {
  rememberedRadio = selected;
  rememberedState = selected != nullptr ? selected->state : 0;
}

void gui_control_RadioGroup::restoreSelection(gui_control_Radio* holder) {
  // With nothing remembered, the holder itself is switched back to 0.
  gui_control_Radio* back = rememberedRadio != nullptr ? rememberedRadio : holder;
  jint backState = rememberedRadio != nullptr ? rememberedState : 0;
  rememberedRadio = nullptr;
  if (!back->enabled || back->state == backState) return;
  back->chooseState(backState);
}

// ---- the radio ------------------------------------------------------------------

java_lang_String* gui_control_Radio::defaultStates() { return "*off,on"_j; }

void gui_control_Radio::configure(gui_GadgetParameters* params) {
  if (parent != nullptr && jInstanceOf(parent, &gui_control_RadioGroup::classRecord))
    group = static_cast<gui_control_RadioGroup*>(parent);
  gui_control_MultiState::configure(params);
}

void gui_control_Radio::setState(jint newState) {
  // Each call consumes the pending flag, so a later state change from elsewhere ends the hold and
  // the release restores nothing.
  momentary = momentaryPending;
  momentaryPending = false;
  if (newState == state) return;
  gui_control_MultiState::setState(newState);
  if (group == nullptr) return;
  if (newState != 0)
    group->select(this);
  else if (group->selected == this)
    group->selected = nullptr;
}

void gui_control_Radio::holdHotkey(jint eventId, jint heldState) {
  if (eventId == 401) {
    if (heldState == state) return;
    if (group != nullptr) group->rememberSelection();
    momentaryPending = true;
    choose(heldState);
  } else if (eventId == 402) {
    if (state == heldState && momentary && group != nullptr) group->restoreSelection(this);
    momentary = false;
  }
}

void gui_control_Radio::keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) {
  if (keyCode != KEY_CODE_HOTKEY || keyChar == DEFAULT_HOTKEY_VALUE) {
    gui_control_MultiState::keyEvent(eventId, modifiers, keyCode, keyChar);
    return;
  }
  // The low byte is signed: 0x02 selects state 2, 0xFE is -2 and holds state 2.
  jint n = jbyte(keyChar & 0xFF);
  if (n < 0) {
    holdHotkey(eventId, -n);
  } else if (eventId == 401 && n != state) {
    choose(n);
  }
}

void gui_control_Radio::fire() {
  if (momentary) {
    momentary = false;
    return;
  }
  gui_control_MultiState::fire();
}

void gui_control_Radio::update() {
  if (momentary) {
    if (inactive) {
      inactive = false;
      if (parent != nullptr) parent->updateHover();
    }
    return;
  }
  gui_control_MultiState::update();
}
