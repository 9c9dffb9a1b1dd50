/*
 * Lays items side by side and finds the one at a given x. addItem records each item with its
 * width, and paint and itemAt both walk the two lists from the same anchored left edge, so a hit
 * matches what was drawn.
 */
#include "gui/look/LineLook.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/look/Lineable.h"
#include "lib/util/AsynVector.h"
#include "lib/util/IntVector.h"

J_DEFINE_CLASS(gui_look_LineLook, gui_Look, nullptr)

gui_look_LineLook::gui_look_LineLook() {
  items = jnew<util_AsynVector>(4, 0);
  widths = jnew<util_IntVector>(4, 0);
}

jboolean gui_look_LineLook::configure(gui_GadgetEnvironment*, gui_GadgetParameters*, jboolean) { return true; }

// items and widths must stay in step, index for index. The width is taken once, here: an item that
// changes width later keeps its old room.
void gui_look_LineLook::addItem(gui_look_Lineable* item, jboolean atFront) {
  jint w = item->width();
  if (atFront) {
    items->insertElementAt(item, 0);
    widths->insertElementAt(w, 0);
  } else {
    items->addElement(item);
    widths->addElement(w);
  }
  totalWidth += w;
}

void gui_look_LineLook::paint(gui_GC* gc) {
  gui_Gadget* g = gc->gadget;
  if (g == nullptr) return;
  jint x = g->x1 + alignInSpace(xAnchor, totalWidth, g->x2 - g->x1);
  for (jint i = 0; i < items->elementCount; i++) {
    jint w = widths->elementData->data[i];
    static_cast<gui_look_Lineable*>(items->elementAt(i))->paint(gc, x, g->y1, w, g->y2 - g->y1);
    x += w;
  }
}

gui_look_Lineable* gui_look_LineLook::itemAt(jint x, gui_Gadget* row) {
  jint left = row->x1 + alignInSpace(xAnchor, totalWidth, row->x2 - row->x1);
  for (jint i = 0; i < items->elementCount; i++) {
    jint w = widths->elementData->data[i];
    // The right edge belongs to the next item: with widths 30 and 20 from 0, x = 30 finds the
    // second.
    if (x >= left && x < left + w) return static_cast<gui_look_Lineable*>(items->elementAt(i));
    left += w;
  }
  return nullptr;
}
