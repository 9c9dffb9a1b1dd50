/*
 * Groups gadgets around a label held in its own field. Commands are routed by code: a new value
 * goes down to the label, the label's reports go up as the frame's own, and reports of other
 * children pass to the parent unchanged.
 */
#include "gui/control/Frame.h"

#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_control_Frame, gui_GadgetGroup, nullptr)

void gui_control_Frame::registerId(gui_Gadget* child) {
  if (child->id == PART_FRAME_LABEL) {
    label = child;
    return;
  }
  gui_GadgetGroup::registerId(child);
}

void gui_control_Frame::createChildren(gui_GadgetParameters* params) {
  gui_GadgetGroup::createChildren(params);
  java_lang_String* outside = params->get("xctls"_j);
  if (outside == nullptr) return;
  // The outside children are read with the frame's section left. It is entered again on success
  // and on failure, so the caller finds the section depth unchanged.
  params->leaveSection();
  try {
    createChildrenFrom(params, outside);
  } catch (java_lang_Throwable* error) {
    params->enterSection(name);
    error->throwSelf();
  }
  params->enterSection(name);
}

void gui_control_Frame::setState(jint newState) {
  if (newState == state) return;
  gui_GadgetGroup::setState(newState);
  if (label == nullptr) return;
  for (jint i = 0; i < childCount(); i++) childAtIndex(i)->setState(newState);
}

void gui_control_Frame::command(jint code, jint value, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE) {
    if (label != nullptr) label->command(CMD_SET_VALUE, value, obj);
    return;
  }
  if (code == PART_FRAME_LABEL) {
    notifyParent(value, obj);
    return;
  }
  if (code >= 1 && code < PART_FRAME_LABEL) {
    if (parent != nullptr) parent->command(code, value, obj);
    return;
  }
  gui_GadgetGroup::command(code, value, obj);
}
