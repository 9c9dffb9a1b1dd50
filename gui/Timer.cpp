#include "gui/Timer.h"

#include <algorithm>

#include "gui/Timeable.h"
#include "gui/TimerThread.h"

J_DEFINE_CLASS(gui_Timer, util_Tools, nullptr)

void gui_Timer::start() {
  if (!stopped) return;
  // The firing code requeues the timer once its tick returns.
  if (!firing) scheduleFromNow(delay);
  stopped = false;
}

void gui_Timer::stop() {
  if (stopped) return;
  if (!firing) {
    // Keep the time that was left, so that a later start resumes.
    delay = std::max(gui_TimerThread::timeDifference(due, queue->now()), 0);
    queue->remove(this);
  }
  stopped = true;
}

void gui_Timer::setDelay(jint d) {
  if (stopped || firing) {
    delay = d;
    return;
  }
  queue->remove(this);
  delay = d;
  scheduleFromNow(d);
}

void gui_Timer::scheduleFromNow(jint d) {
  due = gui_TimerThread::timeAdd(queue->now(), std::max(d, 1));
  queue->insert(this);
}

void gui_Timer::fire() {
  firing = true;
  delay = interval;
  try {
    target->tick(this);
  } catch (java_lang_ThreadDeath* death) {
    firing = false;
    death->throwSelf();
  } catch (java_lang_Throwable* error) {
    // Not rescheduled; firing is cleared so that a later start queues it.
    firing = false;
    stopped = true;
    queue->logTickError(error);
    return;
  }
  firing = false;
  if (stopped) return;
  reschedule();
}

// Fixed rate adds one interval when on time; when far behind it jumps so
// that about two intervals of backlog remain, which then fire in quick
// succession instead of a burst of every missed period.
void gui_Timer::reschedule() {
  jint now = queue->now();
  if (fixedRate) {
    jint caughtUp = jint(uint32_t(now) + 1u - 2u * uint32_t(interval) - uint32_t(due));
    due = gui_TimerThread::timeAdd(due, std::max(interval, caughtUp));
  } else {
    due = gui_TimerThread::timeAdd(now, std::max(delay, 1));
  }
  queue->insert(this);
}
