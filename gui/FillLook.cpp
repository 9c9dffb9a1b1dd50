#include "gui/FillLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_FillLook, gui_Look, nullptr)

void gui_FillLook::paint(gui_GC* gc) {
  gui_Gadget* g = gc->gadget;
  if (g == nullptr || colour == 0) return;
  gc->colour = colour;
  gc->fillRect(g->x1, g->y1, g->x2 - g->x1, g->y2 - g->y1);
}

jboolean gui_FillLook::configure(gui_GadgetEnvironment*, gui_GadgetParameters* params, jboolean) {
  colour = gui_Look::parseColor(params->get("bgnd.color"_j));
  // Without a colour the container still keeps a look, so it can get one
  // when configured again.
  return true;
}
