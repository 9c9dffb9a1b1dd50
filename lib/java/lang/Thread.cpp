#include "lib/java/lang/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "runtime/Collector.h"

J_DEFINE_CLASS(java_lang_Thread, java_lang_Object, nullptr)

namespace {

// Linux threads of the normal scheduling class differ only in niceness.
// Lowering it below 0 needs a privilege or a nice limit; without one the
// thread stays at normal priority.
constexpr int kHighNice = -10;
constexpr int kLowNice = 10;

}  // namespace

int java_lang_Thread::niceFor(jint priority) {
  if (priority > 7) return kHighNice;
  if (priority < 3) return kLowNice;
  return 0;
}

namespace {

// On Linux the niceness of a thread id is that thread's own. A raise the
// process may not take is tried again at the limit RLIMIT_NICE allows.
void applyNice(int nice) {
  id_t self = id_t(gettid());
  if (setpriority(PRIO_PROCESS, self, nice) == 0 || nice >= 0) return;
  rlimit limit;
  if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  int floor = 20 - int(limit.rlim_cur);
  if (floor > nice && floor < 0) setpriority(PRIO_PROCESS, self, floor);
}

}  // namespace

void* jThreadStartRoutine(void* thread) {
  auto* self = static_cast<java_lang_Thread*>(thread);
  if (int nice = java_lang_Thread::niceFor(self->priority); nice != 0) applyNice(nice);
  self->run();
  return nullptr;
}

// Started through the collector, so that a collection stops the thread and
// scans its stack and registers: what run holds there, and the links it
// moves in collected objects, stay visible while the collector marks.
void java_lang_Thread::start() {
  pthread_t handle;
  if (GC_pthread_create(&handle, nullptr, jThreadStartRoutine, this) != 0) {
    jThrow(jnew<java_lang_RuntimeException>("Cannot_start_thread"_j));
  }
  GC_pthread_detach(handle);
}
