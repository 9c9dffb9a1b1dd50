#include <gtest/gtest.h>

#include <vector>

#include "gui/Timeable.h"
#include "gui/Timer.h"
#include "gui/TimerThread.h"

// A queue on a clock the test sets, collecting the failures it is told of.
class test_ManualClockQueue : public gui_TimerThread {
  J_CLASS(test_ManualClockQueue)
public:
  jint time = 0;
  jint errors = 0;
  java_lang_Throwable* lastError = nullptr;
  test_ManualClockQueue() : gui_TimerThread(nullptr) {}
  jint now() override { return time; }
  void logTickError(java_lang_Throwable* error) override {
    errors++;
    lastError = error;
  }
  void runAt(jint t) {
    time = t;
    runDue();
  }
};

// What a target does from its tick.
enum TickAction { kNothing, kThrow, kThrowDeath, kStop, kSetDelay100, kRestart };

// Records (id, clock) of every tick into a log shared by several targets.
class test_TickRecorder : public java_lang_Object, public gui_Timeable {
  J_CLASS(test_TickRecorder)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, gui_Timeable)
public:
  jint id;
  test_ManualClockQueue* queue;
  jintArray* log;  // pairs id, time; log[0] holds the number of pairs
  jint action = kNothing;
  test_TickRecorder(jint id, test_ManualClockQueue* queue, jintArray* log)
      : id(id), queue(queue), log(log) {}
  void tick(gui_Timer* timer) override {
    jint n = log->data[0]++;
    log->data[1 + 2 * n] = id;
    log->data[2 + 2 * n] = queue->time;
    switch (action) {
      case kThrow: jThrow(jnew<java_lang_RuntimeException>("broken"_j));
      case kThrowDeath: jThrow(jnew<java_lang_ThreadDeath>());
      case kStop: timer->stop(); break;
      case kSetDelay100: timer->setDelay(100); break;
      case kRestart:
        timer->stop();
        timer->start();
        break;
      default: break;
    }
  }
};

J_DEFINE_CLASS(test_ManualClockQueue, gui_TimerThread, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(test_TickRecorder, java_lang_Object, gui_Timeable, nullptr)

namespace {

struct Fixture {
  test_ManualClockQueue* queue = jnew<test_ManualClockQueue>();
  jintArray* log = jNewArray<jint>(129);

  gui_Timer* timer(jint id, jint interval, jint action = kNothing) {
    auto* target = jnew<test_TickRecorder>(id, queue, log);
    target->action = action;
    return jnew<gui_Timer>(target, interval, queue);
  }
  // Tick times of timer id, in order.
  std::vector<jint> ticksOf(jint id) const {
    std::vector<jint> times;
    for (jint i = 0; i < log->data[0]; i++)
      if (log->data[1 + 2 * i] == id) times.push_back(log->data[2 + 2 * i]);
    return times;
  }
  std::vector<jint> order() const {
    std::vector<jint> ids;
    for (jint i = 0; i < log->data[0]; i++) ids.push_back(log->data[1 + 2 * i]);
    return ids;
  }
};

using Times = std::vector<jint>;

TEST(Timer, CreatedStoppedAndRunsOnlyOnceStarted) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100);
  EXPECT_TRUE(t->stopped);
  EXPECT_TRUE(t->fixedRate);
  EXPECT_EQ(t->delay, 100);
  f.queue->runAt(1000);
  EXPECT_EQ(f.queue->head, nullptr);
  f.queue->time = 1000;
  t->start();
  f.queue->runAt(1099);
  f.queue->runAt(1100);
  f.queue->runAt(1200);
  EXPECT_EQ(f.ticksOf(1), (Times{1100, 1200}));
}

TEST(Timer, ZeroDelayFiresInTheNextFrame) {
  Fixture f;
  gui_Timer* t = f.timer(1, 50);
  t->setDelay(0);
  f.queue->time = 1000;
  t->start();
  EXPECT_EQ(t->due, 1001);
  f.queue->runAt(1000);
  EXPECT_TRUE(f.ticksOf(1).empty());
  f.queue->runAt(1020);
  EXPECT_EQ(f.ticksOf(1), (Times{1020}));
}

TEST(Timer, AmongEqualDueTimesTheNewestFiresFirst) {
  Fixture f;
  gui_Timer* early = f.timer(3, 60);
  gui_Timer* a = f.timer(1, 100);
  gui_Timer* b = f.timer(2, 100);
  early->start();
  a->start();
  b->start();
  f.queue->runAt(100);
  EXPECT_EQ(f.order(), (Times{3, 2, 1}));
}

TEST(Timer, FixedRateCatchesUpWithAtMostTwoIntervalsOfBacklog) {
  Fixture f;
  gui_Timer* t = f.timer(1, 150);
  t->start();               // due 150
  f.queue->runAt(1150);     // 1000 ms late
  EXPECT_EQ(f.ticksOf(1), (Times{1150, 1150, 1150}));
  EXPECT_EQ(t->due, 1151);  // 299, then 149 before now, then 1 after
  f.queue->runAt(1151);
  EXPECT_EQ(t->due, 1301);  // back in its rhythm
  f.queue->runAt(1310);     // a little late: still one interval on
  EXPECT_EQ(t->due, 1451);
  EXPECT_EQ(f.ticksOf(1).size(), 5u);
}

TEST(Timer, StopKeepsTheTimeLeftAndStartResumes) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100);
  t->start();  // due 100
  f.queue->time = 70;
  t->stop();
  EXPECT_EQ(t->delay, 30);
  EXPECT_EQ(f.queue->head, nullptr);
  t->stop();  // already stopped: the delay stays
  EXPECT_EQ(t->delay, 30);
  f.queue->runAt(500);
  EXPECT_TRUE(f.ticksOf(1).empty());
  t->start();
  t->start();  // already running: not queued twice
  f.queue->runAt(529);
  f.queue->runAt(530);
  f.queue->runAt(630);
  EXPECT_EQ(f.ticksOf(1), (Times{530, 630}));
}

TEST(Timer, StopAfterTheDueTimeLeavesNoNegativeDelay) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100);
  t->start();
  f.queue->time = 180;
  t->stop();
  EXPECT_EQ(t->delay, 0);
}

TEST(Timer, SetDelayOnARunningTimerRestartsFromNow) {
  Fixture f;
  gui_Timer* t = f.timer(1, 500);
  t->start();
  f.queue->time = 50;
  t->setDelay(100);
  EXPECT_EQ(t->due, 150);
  f.queue->runAt(150);
  EXPECT_EQ(f.ticksOf(1), (Times{150}));
  EXPECT_EQ(t->due, 650);  // fixed rate goes on by the interval
}

TEST(Timer, SetDelayFromItsOwnTickTimesTheNextFixedDelayFiring) {
  Fixture f;
  gui_Timer* t = f.timer(1, 500, kSetDelay100);
  t->fixedRate = false;
  t->start();
  f.queue->runAt(510);
  EXPECT_EQ(t->due, 610);
  f.queue->runAt(610);
  EXPECT_EQ(t->due, 710);  // every tick asks for 100 again
  EXPECT_EQ(f.ticksOf(1), (Times{510, 610}));
}

TEST(Timer, FixedDelayWithoutChangeUsesTheInterval) {
  Fixture f;
  gui_Timer* t = f.timer(1, 200);
  t->fixedRate = false;
  t->start();
  f.queue->runAt(260);
  EXPECT_EQ(t->due, 460);
}

TEST(Timer, ATickThatStopsItsTimerEndsIt) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100, kStop);
  t->start();
  f.queue->runAt(100);
  f.queue->runAt(1000);
  EXPECT_EQ(f.ticksOf(1), (Times{100}));
  EXPECT_TRUE(t->stopped);
  EXPECT_EQ(f.queue->head, nullptr);
}

TEST(Timer, StopAndStartFromItsOwnTickKeepItRunningOnce) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100, kRestart);
  t->start();
  f.queue->runAt(100);
  EXPECT_EQ(f.queue->head, t);
  EXPECT_EQ(t->next, nullptr);  // queued once, by the rescheduling
  EXPECT_EQ(t->due, 200);
  f.queue->runAt(200);
  EXPECT_EQ(f.ticksOf(1), (Times{100, 200}));
}

TEST(Timer, AFailingTickStopsItsTimerAndIsLoggedWhileOthersRunOn) {
  Fixture f;
  gui_Timer* broken = f.timer(1, 100, kThrow);
  gui_Timer* healthy = f.timer(2, 100);
  healthy->start();
  broken->start();  // fires first
  f.queue->runAt(100);
  EXPECT_EQ(f.order(), (Times{1, 2}));
  EXPECT_EQ(f.queue->errors, 1);
  ASSERT_NE(f.queue->lastError, nullptr);
  EXPECT_TRUE(f.queue->lastError->message->equals("broken"_j));
  EXPECT_TRUE(broken->stopped);
  EXPECT_FALSE(broken->firing);
  f.queue->runAt(200);
  EXPECT_EQ(f.ticksOf(1), (Times{100}));
  EXPECT_EQ(f.ticksOf(2), (Times{100, 200}));
  // It can be started again afterwards.
  broken->start();
  f.queue->runAt(300);
  EXPECT_EQ(f.ticksOf(1), (Times{100, 300}));
}

TEST(Timer, ThreadDeathFromATickPassesThrough) {
  Fixture f;
  gui_Timer* t = f.timer(1, 100, kThrowDeath);
  t->start();
  f.queue->time = 100;
  EXPECT_THROW(f.queue->runDue(), java_lang_ThreadDeath*);
  EXPECT_EQ(f.queue->errors, 0);
}

TEST(Timer, DueTimesCompareAcrossTheWrapOfTheClock) {
  Fixture f;
  const jint nearWrap = jint(0x7FFFFFC0);  // 64 ms before the signed wrap
  f.queue->time = nearWrap;
  gui_Timer* late = f.timer(1, 70);        // due past the wrap
  gui_Timer* early = f.timer(2, 50);       // due before it
  late->start();
  early->start();
  EXPECT_EQ(f.queue->head, early);
  f.queue->runAt(jint(0x7FFFFFC0 + 50));
  f.queue->runAt(jint(uint32_t(nearWrap) + 69u));  // negative now
  EXPECT_EQ(f.order(), (Times{2}));
  f.queue->runAt(jint(uint32_t(nearWrap) + 70u));
  EXPECT_EQ(f.order(), (Times{2, 1}));
  EXPECT_EQ(late->due, jint(uint32_t(nearWrap) + 140u));
  EXPECT_EQ(f.queue->head, early);  // due at +100, before late's +140
}

}  // namespace
