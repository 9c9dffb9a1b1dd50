/*
 * Turns mouse drags on this gadget into moves of its parent. A press stores the pointer position,
 * and a later drag asks for the distance from it. That distance is cut to the limit rectangle
 * before the parent moves, and the stored point then advances by what was applied.
 */
#include "gui/control/Dragger.h"

#include "gui/GadgetContainer.h"
#include "gui/GadgetParameters.h"

J_DEFINE_CLASS(gui_control_Dragger, gui_control_Control, nullptr)

void gui_control_Dragger::configure(gui_GadgetParameters* params) {
  gui_control_Control::configure(params);
  cursor = params->getInt("cursor"_j, 0);
  params->enterSection("limit"_j);
  jboolean given = params->get("l"_j) != nullptr || params->get("r"_j) != nullptr || params->get("t"_j) != nullptr ||
                   params->get("b"_j) != nullptr;
  if (given) {
    gui_Rect* reference = currentLimit();
    // A copy, so that parsing the configured edges does not change the grandparent's own inner
    // rectangle.
    limit = jnew<gui_Rect>(reference->x1, reference->y1, reference->x2, reference->y2);
    limit->parse(params, reference, rtl);
  }
  params->leaveSection();
  if (isEmpty()) visible = false;
}

gui_Rect* gui_control_Dragger::currentLimit() {
  if (limit != nullptr) return limit;
  if (parent != nullptr && parent->parent != nullptr) return parent->parent->inner;
  return nullptr;
}

// With low 10, high 60 and limits 0 to 100, a move of 70 becomes 40. The low edge is tested last
// and wins when the span is wider than the limit.
jint gui_control_Dragger::clampMove(jint move, jint low, jint high, jint limitLow, jint limitHigh) {
  if (high + move > limitHigh) move = limitHigh - high;
  if (low + move < limitLow) move = limitLow - low;
  return move;
}

void gui_control_Dragger::dragParent(jint dx, jint dy) {
  if (parent == nullptr) return;
  gui_Rect* l = currentLimit();
  if (l != nullptr) {
    dx = clampMove(dx, parent->x1, parent->x2, l->x1, l->x2);
    dy = clampMove(dy, parent->y1, parent->y2, l->y1, l->y2);
  }
  if (dx == 0 && dy == 0) return;
  parent->moveBy(dx, dy);
  // Only the applied distance is added. After a press at 50 and a drag to 90 cut to 30, pressX is
  // 80, so the parent turns back only once the pointer is left of 80.
  pressX += dx;
  pressY += dy;
}

void gui_control_Dragger::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  switch (eventId) {
    case gui_GadgetContainer::MOUSE_PRESSED:
      pressX = x;
      pressY = y;
      break;
    case MOUSE_ENTERED:
      if (cursor != 0) setCursor(cursor);
      break;
    case MOUSE_EXITED:
      if (cursor != 0) setCursor(0);
      break;
    case gui_GadgetContainer::MOUSE_DRAGGED:
      if (modifiers != 0)
        dragParent(x - pressX, y - pressY);
      else
        dragParent(0, 0);
      break;
    default:
      break;
  }
  gui_control_Control::mouseEvent(eventId, modifiers, x, y);
}
