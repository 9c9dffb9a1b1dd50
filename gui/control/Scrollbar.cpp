/*
 * Joins a slider and two arrow buttons into one control and routes commands between them. The
 * slider is made in configure, ahead of the base call, because createChildren already asks it for
 * its direction. What the slider reports goes on to the parent, while line, page and set-value
 * commands go down to the slider.
 */
#include "gui/control/Scrollbar.h"

#include "gui/GadgetParameters.h"
#include "gui/control/Action.h"
#include "gui/control/Slider.h"

J_DEFINE_CLASS(gui_control_Scrollbar, gui_CompositeGadget, nullptr)

void gui_control_Scrollbar::configure(gui_GadgetParameters* params) {
  slider = jnew<gui_control_Slider>(environment, PART_SLIDER, "sl"_j);
  slider->readKeys(params);
  // Stops the slider from reading its keys a second time in its own configure.
  slider->keysGiven = true;
  gui_CompositeGadget::configure(params);
}

// Rectangles relative to the inner origin, before the part's own keys.
void gui_control_Scrollbar::addPart(gui_Gadget* part, gui_GadgetParameters* params, jint px1, jint py1, jint px2,
                                    jint py2) {
  part->setBounds(px1, py1, px2, py2);
  part->inner->setBounds(px1, py1, px2, py2);
  params->enterSection(part->name);
  try {
    addChild(part, params);
  } catch (java_lang_Throwable* error) {
    // The section is left on failure too, so params does not stay inside the part's section.
    params->leaveSection();
    error->throwSelf();
  }
  params->leaveSection();
}

void gui_control_Scrollbar::createChildren(gui_GadgetParameters* params) {
  jint w = inner->x2 - inner->x1;
  jint h = inner->y2 - inner->y1;
  jboolean horizontal = slider->horizontal;
  // The arrows start with no length at either end; in a horizontal bar of 200 by 16, up is
  // 0,0,0,16 and down is 200,0,200,16.
  addPart(slider, params, 0, 0, w, h);
  up = jnew<gui_control_Action>(environment, PART_LINE_UP, "up"_j);
  addPart(up, params, 0, 0, horizontal ? 0 : w, horizontal ? h : 0);
  down = jnew<gui_control_Action>(environment, PART_LINE_DOWN, "dn"_j);
  if (horizontal)
    addPart(down, params, w, 0, w, h);
  else
    addPart(down, params, 0, h, w, h);
  // Needs all three parts, and the thumb's visibility from the slider's first layout.
  enableArrows();
}

void gui_control_Scrollbar::enableArrows() {
  jboolean on = slider->hasThumb();
  up->setEnabled(on);
  down->setEnabled(on);
}

jboolean gui_control_Scrollbar::setRange(jint position, jint visible, jint total) {
  slider->layout(position, visible, total);
  enableArrows();
  return slider->hasThumb();
}

void gui_control_Scrollbar::command(jint code, jint value, java_lang_Object* obj) {
  if (code == PART_SLIDER) {
    notifyParent(value, obj);
    return;
  }
  if ((code >= PART_LINE_UP && code <= PART_PAGE_DOWN) || code == CMD_SET_VALUE) {
    if (slider != nullptr) slider->command(code, value, obj);
    return;
  }
  gui_CompositeGadget::command(code, value, obj);
}

void gui_control_Scrollbar::reset() {
  if (!keepState) setState(0);
  if (up != nullptr) up->reset();
  if (down != nullptr) down->reset();
  if (slider != nullptr) slider->reset();
}
