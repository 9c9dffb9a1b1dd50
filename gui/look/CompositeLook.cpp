/*
 * Draws a background, an icon and a label over one another, where parts may be missing. configure
 * fills them from their layout sections and reports whether there is anything to show. isSameAs
 * lets a caller drop a look that has the same parts as another.
 */
#include "gui/look/CompositeLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"
#include "gui/look/Bgnd.h"
#include "gui/look/Icon.h"
#include "gui/look/LabelLook.h"

J_DEFINE_CLASS(gui_look_CompositeLook, gui_Look, nullptr)

gui_Look* gui_look_CompositeLook::newInstance() { return jnew<gui_look_CompositeLook>(); }

void gui_look_CompositeLook::paint(gui_GC* gc) {
  if (background != nullptr) background->paint(gc);
  gui_Gadget* g = gc->gadget;
  if (icon != nullptr && g != nullptr) {
    // A negative icon frame means the picture follows the gadget's state; otherwise the frame is
    // fixed.
    jint frame = icon->frame < 0 ? g->state : icon->frame;
    icon->paintFrame(gc, g->x1, g->y1, g->x2 - g->x1, g->y2 - g->y1, frame);
  }
  if (label != nullptr) label->paint(gc);
}

jint gui_look_CompositeLook::measure(gui_Gadget* gadget) { return label == nullptr ? 0 : label->measure(gadget); }

jboolean gui_look_CompositeLook::configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) {
  // A background or icon already set is kept, while the label is configured again on each call and
  // dropped if its configure returns false.
  if (background == nullptr) {
    params->enterSection("bgnd"_j);
    background = gui_look_Bgnd::fromParameters(env, params, rtl);
    params->leaveSection();
  }
  if (label == nullptr) label = jnew<gui_look_LabelLook>();
  params->enterSection("label"_j);
  if (!label->configure(env, params, rtl)) label = nullptr;
  params->leaveSection();
  if (icon == nullptr) {
    params->enterSection("icon"_j);
    icon = gui_look_Icon::fromParameters(env, params, rtl);
    params->leaveSection();
  }
  return background != nullptr || label != nullptr || icon != nullptr;
}

jboolean gui_look_CompositeLook::isSameAs(gui_look_CompositeLook* other) {
  if (other == nullptr || background != other->background || icon != other->icon) return false;
  // With a label missing on either side, the two match only if both are missing.
  if (label == nullptr || other->label == nullptr) return label == other->label;
  return label->isSameAs(other->label);
}
