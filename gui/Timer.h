// A timer of the gadget toolkit: calls its target's tick when due, at a fixed
// rate or with a fixed delay after each tick. It is not an operating-system
// timer; its queue (gui_TimerThread) runs it from the frame loop.
//
// A timer is made stopped and runs only once started. Stopping keeps the
// time that was left as its delay, so a later start resumes it. While its
// own tick runs (firing) start, stop and setDelay only record what the
// rescheduling after the tick shall do.
#pragma once
#include "lib/util/Tools.h"

class gui_Timeable;
class gui_TimerThread;

class gui_Timer : public util_Tools {
  J_CLASS(gui_Timer)

public:
  jboolean firing = false;
  gui_Timeable* target;
  jint interval;  // period in ms, as created
  jint due = 0;   // clock value of the next firing, valid while queued
  jint delay;     // used by the next start and by fixed-delay rescheduling
  // Reschedule by interval from the previous due time; false: by delay from
  // the end of the tick (the root's tool-tip timer).
  jboolean fixedRate = true;
  jboolean stopped = true;
  gui_TimerThread* queue;
  gui_Timer* next = nullptr;

  // What the environment's createTimer makes: stopped, delay = interval.
  gui_Timer(gui_Timeable* target, jint interval, gui_TimerThread* queue)
      : target(target), interval(interval), delay(interval), queue(queue) {}

  void start();
  void stop();
  void setDelay(jint d);

  // Called by the queue after taking the timer off it.
  void fire();

private:
  void scheduleFromNow(jint d);
  void reschedule();
};
