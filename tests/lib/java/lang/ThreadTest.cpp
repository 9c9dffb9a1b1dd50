// Threads run their body once on their own operating-system thread, at the
// niceness their priority asks for where the process may take it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "lib/java/lang/Thread.h"
#include "runtime/Collector.h"

namespace {

// Records, in plain memory, where and how its body ran.
class test_lang_ProbeThread : public java_lang_Thread {
  J_CLASS(test_lang_ProbeThread)

public:
  void run() override {
    threadId = gettid();
    errno = 0;
    nice = getpriority(PRIO_PROCESS, id_t(threadId));
    knownToCollector = GC_thread_is_registered() != 0;
    done.store(true);
  }

  bool waitDone() {
    for (int i = 0; i < 500 && !done.load(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done.load();
  }

  pid_t threadId = 0;
  int nice = 99;
  bool knownToCollector = false;
  std::atomic<bool> done{false};
};

int startedNice(jint priority) {
  auto* t = jnew<test_lang_ProbeThread>();
  t->priority = priority;
  t->start();
  EXPECT_TRUE(t->waitDone());
  EXPECT_NE(t->threadId, gettid());
  return t->nice;
}

}  // namespace

J_DEFINE_CLASS(test_lang_ProbeThread, java_lang_Thread, nullptr)

TEST(Thread, PriorityMapsToNiceness) {
  errno = 0;
  int base = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(startedNice(5), base);
  EXPECT_EQ(startedNice(3), base);
  EXPECT_EQ(startedNice(7), base);
  EXPECT_GT(startedNice(2), base);
  // Raising needs a privilege or a nice limit; without one it stays normal.
  EXPECT_LE(startedNice(8), base);
  EXPECT_LE(startedNice(10), base);
  EXPECT_EQ(java_lang_Thread::niceFor(1), java_lang_Thread::niceFor(2));
  EXPECT_EQ(java_lang_Thread::niceFor(8), java_lang_Thread::niceFor(10));
}

// The collector stops and scans the threads the system starts.
TEST(Thread, RunsKnownToTheCollector) {
  auto* t = jnew<test_lang_ProbeThread>();
  t->start();
  ASSERT_TRUE(t->waitDone());
  EXPECT_TRUE(t->knownToCollector);
}
