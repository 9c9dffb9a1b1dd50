// The drag handle of a dialog: dragging it moves its parent, which is kept
// inside a limit rectangle (by default its own parent's inner rectangle).
#pragma once
#include "gui/control/Action.h"

class gui_control_Dragger : public gui_control_Control {
  J_CLASS(gui_control_Dragger)

public:
  using gui_control_Control::gui_control_Control;

  void configure(gui_GadgetParameters* params) override;
  // A drag without a button held moves nothing but still pulls the parent
  // back inside the limit (a dialog that was moved or resized).
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;

  jint pressX = 0;
  jint pressY = 0;
  gui_Rect* limit = nullptr;
  jint cursor = 0;

private:
  gui_Rect* currentLimit();
  void dragParent(jint dx, jint dy);
  static jint clampMove(jint move, jint low, jint high, jint limitLow, jint limitHigh);
};
