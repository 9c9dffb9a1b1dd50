// The base of the system's own threads (the window thread and the audio
// device thread). A thread runs its run operation once on an operating-system
// thread of its own and ends when it returns; there is no join, sleep or
// monitor.
//
// The collector knows these threads: a collection stops them and scans
// their stacks and registers, so run may read and relink collected objects.
// Only the main thread allocates and throws, though: run must not allocate
// on the collected heap or throw (nothing catches there, and faults are not
// translated).
#pragma once
#include "runtime/J.h"

class java_lang_Thread : public java_lang_Object {
  J_RECORD(java_lang_Thread)

public:
  static constexpr jint MIN_PRIORITY = 1;
  static constexpr jint NORM_PRIORITY = 5;
  static constexpr jint MAX_PRIORITY = 10;

  java_lang_Thread() : priority(NORM_PRIORITY) {}

  virtual void run() = 0;

  // Starts run on a new detached thread, at the highest scheduling priority
  // the process may take when priority > 7 and the lowest when priority < 3.
  // Throws RuntimeException "Cannot_start_thread" when no thread can be made.
  void start();

  // The scheduling niceness a thread of the given priority asks for.
  static int niceFor(jint priority);

  jint priority;
};

// The routine of every started thread: applies the priority, then runs.
void* jThreadStartRoutine(void* thread);
