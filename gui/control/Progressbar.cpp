/*
 * Shows a value as the length of a child bar. The bar's full extent is measured once, after its
 * configuration, and layout then scales it by value over maximum. Commands and reset go through
 * setValue, which reports only real changes.
 */
#include "gui/control/Progressbar.h"

#include <algorithm>

#include "gui/GadgetParameters.h"
#include "gui/control/Static.h"

J_DEFINE_CLASS(gui_control_Progressbar, gui_CompositeGadget, nullptr)

gui_control_Progressbar::gui_control_Progressbar(gui_GadgetEnvironment* environment, jint id,
                                                 java_lang_String* name)
    : gui_CompositeGadget(environment, id, name) {
  enabled = false;
}

void gui_control_Progressbar::configure(gui_GadgetParameters* params) {
  defaultValue = params->getInt("pos"_j, defaultValue);
  maximum = params->getInt("max"_j, maximum);
  horizontal = params->getBoolean("horiz"_j, horizontal);
  gui_CompositeGadget::configure(params);
}

void gui_control_Progressbar::createChildren(gui_GadgetParameters* params) {
  bar = jnew<gui_control_Static>(environment, PART_SLIDER, "bar"_j);
  jint w = inner->x2 - inner->x1;
  jint h = inner->y2 - inner->y1;
  bar->setBounds(0, 0, w, h);
  bar->inner->setBounds(0, 0, w, h);
  params->enterSection(bar->name);
  try {
    addChild(bar, params);
    granularity = params->getInt("gran"_j, 0);
    minimumBar = params->getInt("min"_j, 0);
  } catch (java_lang_Throwable* error) {
    // The section is left on failure too, so the error does not leave the parameters inside the
    // bar's section.
    params->leaveSection();
    error->throwSelf();
  }
  params->leaveSection();
  track = horizontal ? bar->x2 - bar->x1 : bar->y2 - bar->y1;
  value = -1;
  layout(defaultValue);
}

jint gui_control_Progressbar::barLength(jint a) {
  if (maximum <= 0) return 0;
  a = std::clamp(a, 0, maximum);
  // Adding half the maximum rounds to nearest: value 1 of 3 on a track of 200 gives 201 / 3 = 67,
  // and a granularity of 10 makes that 70. The 64-bit product cannot overflow.
  int64_t c = (int64_t(a) * track + maximum / 2) / maximum;
  if (granularity >= 2) c = (c + granularity / 2) / granularity * granularity;
  // The minimum applies only to a length above 0, so an empty bar stays hidden.
  if (c > 0) c = std::max<int64_t>(c, minimumBar);
  return jint(c);
}

void gui_control_Progressbar::layout(jint a) {
  value = maximum <= 0 ? 0 : std::clamp(a, 0, maximum);
  jint c = barLength(a);
  if (bar == nullptr) return;
  if (c > 0) {
    // One edge stays fixed, the left or the bottom, and so the next layout can start from the
    // current bounds.
    if (horizontal)
      bar->setBounds(bar->x1, bar->y1, bar->x1 + c, bar->y2);
    else
      bar->setBounds(bar->x1, bar->y2 - c, bar->x2, bar->y2);
    bar->inner->setBounds(bar->x1, bar->y1, bar->x2, bar->y2);
    bar->setVisible(true);
  } else {
    bar->setVisible(false);
  }
  repaint();
}

void gui_control_Progressbar::setValue(jint v, jboolean report) {
  jint before = value;
  layout(v);
  // Clamped values are compared: 120 on a bar already at its maximum of 100 is no change.
  if (value == before) return;
  if (keepState) defaultValue = value;
  repaint();
  if (report) notifyParent(value, nullptr);
}

void gui_control_Progressbar::command(jint code, jint v, java_lang_Object* obj) {
  if (code == CMD_SET_VALUE)
    setValue(v, false);
  else
    gui_CompositeGadget::command(code, v, obj);
}

void gui_control_Progressbar::reset() {
  // Saved first, because setting 0 overwrites defaultValue when keepState is on.
  jint remembered = defaultValue;
  setState(0);
  setValue(0, false);
  setValue(remembered, true);
}
