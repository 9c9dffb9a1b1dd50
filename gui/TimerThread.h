// The timer queue of one gadget environment. Despite its name it has no
// thread: the frame loop calls runDue once per frame, on the main thread,
// between pumping the window messages and ticking the root. The queue is a
// singly linked list sorted by due time, so a frame with nothing due costs
// one comparison.
//
// Times are the low 32 bits of the millisecond clock; they are compared by
// the sign of their difference only, so the queue keeps working when the
// counter wraps.
#pragma once
#include "runtime/J.h"

class gui_GadgetEnvironment;
class gui_Timer;

class gui_TimerThread : public java_lang_Object {
  J_CLASS(gui_TimerThread)

public:
  gui_Timer* head = nullptr;  // the earliest due
  gui_GadgetEnvironment* environment;

  explicit gui_TimerThread(gui_GadgetEnvironment* environment) : environment(environment) {}

  // t goes before the first queued timer that is not due earlier, so among
  // equal due times the newest runs first.
  void insert(gui_Timer* t);
  // Unlinks t when it is queued.
  void remove(gui_Timer* t);
  // Fires every timer that is due now, including ones that reschedule
  // themselves into the past during this pass.
  void runDue();

  // The clock timers run by: the low 32 bits of currentTimeMillis.
  virtual jint now();
  // Where a failing tick is reported; the environment's error log reports
  // it under the context "tick" (rate-limited there).
  virtual void logTickError(java_lang_Throwable* error);

  // a - b and a + b on the wrapping 32-bit clock.
  static jint timeDifference(jint a, jint b) { return jint(uint32_t(a) - uint32_t(b)); }
  static jint timeAdd(jint a, jint b) { return jint(uint32_t(a) + uint32_t(b)); }
};
