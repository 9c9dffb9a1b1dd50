// What a timer calls back when it is due: auto-repeating buttons, the caret
// of text fields and the root's tool tips.
#pragma once
#include "runtime/J.h"

class gui_Timer;

class gui_Timeable : public java_lang_Interface {
  J_RECORD(gui_Timeable)

public:
  // Runs on the main thread inside the frame loop; the target may stop,
  // restart or re-time `timer` from here.
  virtual void tick(gui_Timer* timer) = 0;
};
