/*
 * Fills the list's area with row gadgets and passes their reports up. The first row gives the size
 * and start of a grid, and the others are placed from it. The scroll flags must be read before the
 * rows are created, as they decide how many lines are made.
 */
#include "gui/control/List.h"

#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_control_List, gui_GadgetGroup, nullptr)

gui_control_List::gui_control_List(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_GadgetGroup(environment, id, name), rowClass("LISTELEM"_j) {}

void gui_control_List::configure(gui_GadgetParameters* params) {
  // Bit 0 switches following on and bit 1 pixel scrolling, so 3 means both. Without the key both
  // flags stay as they are.
  jint scroll = params->getInt("scroll"_j, -1);
  if (scroll >= 0) {
    follow = (scroll & 1) != 0;
    pixelScroll = (scroll & 2) != 0;
  }
  gui_GadgetGroup::configure(params);
}

void gui_control_List::readRange(gui_GadgetParameters* params) {
  auto* range = jnew<gui_Rect>(inner->x1, inner->y1, inner->x2, inner->y2);
  params->enterSection("range"_j);
  range->parse(params, inner, rtl);
  params->leaveSection();
  rangeTop = range->y1 - inner->y1;
  rangeHeight = range->y2 - range->y1;
}

// Rows go left to right while another fits, then on a new line; the last
// line may reach below the inner bottom (partial), and pixel scrolling
// makes one line more so that a part-scrolled view has no gap.
void gui_control_List::createChildren(gui_GadgetParameters* params) {
  if (pixelScroll) readRange(params);
  params->enterSection("elem"_j);
  try {
    java_lang_String* cls = params->get("class"_j);
    if (cls != nullptr && cls->count > 0) rowClass = cls;
    jint x = 0, y = 0, w = 0, h = 0, lineStart = 0;
    for (jint r = 0; r < maxRows; r++) {
      gui_Gadget* g = createGadget(rowClass, FIRST_ROW + r, "elem"_j);
      addChild(g, params);
      if (r == 0) {
        w = g->x2 - g->x1;
        h = g->y2 - g->y1;
        rowStep = h;
        x = lineStart = g->x1;
        y = g->y1;
        // A row without a size could never fill the area, so only this one is made.
        if (w <= 0 || h <= 0) break;
      } else {
        g->moveTo(x, y);
      }
      jint bottom = y + h;
      // With rows 30 high from 0 and an inner bottom of 100, the lines end at 30, 60, 90 and 120,
      // the last one partial. Pixel scrolling raises the limit to 129, which adds a line ending at
      // 150.
      jint limit = pixelScroll ? inner->y2 + h - 1 : inner->y2;
      // This row takes up x to x + w, so a neighbour fits only if x + 2 * w is still inside.
      if (x + 2 * w <= inner->x2) {
        if (bottom > inner->y2) partial = true;
        x += w;
        continue;
      }
      if (bottom >= limit) {
        if (bottom > inner->y2 && !pixelScroll) partial = true;
        break;
      }
      x = lineStart;
      y += h;
    }
  } catch (java_lang_Throwable* error) {
    params->leaveSection();
    error->throwSelf();
  }
  params->leaveSection();
}

void gui_control_List::command(jint code, jint value, java_lang_Object* obj) {
  if (code >= FIRST_ROW && code < FIRST_ROW + maxRows) {
    if (parent != nullptr) parent->command(code, value, obj);
    return;
  }
  gui_GadgetGroup::command(code, value, obj);
}
