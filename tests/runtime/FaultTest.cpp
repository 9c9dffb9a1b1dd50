#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "runtime/Collector.h"
#include "tests/runtime/TestText.h"

// These helpers fault on purpose: the sanitizers must not stop them first.
#define DELIBERATE_FAULT __attribute__((noipa, no_sanitize("undefined", "address")))

namespace {

struct Node {
  int value;
};

DELIBERATE_FAULT int readThrough(Node* node) {
  Node* volatile target = node;
  return target->value;
}

DELIBERATE_FAULT int divide(int a, int b) {
  volatile int dividend = a, divisor = b;
  return dividend / divisor;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
DELIBERATE_FAULT int recurse(int depth) {
  volatile char frame[256];
  frame[depth % 256] = char(depth);
  return recurse(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

}  // namespace

TEST(Fault, NullDereferenceBecomesNullPointerException) {
  for (int round = 0; round < 3; round++) {
    try {
      readThrough(nullptr);
      FAIL();
    } catch (java_lang_NullPointerException* e) {
      std::string message = ascii(e->getMessage());
      EXPECT_EQ(message.rfind("c0000005 @", 0), 0u) << message;
      EXPECT_NE(message.find(" [0 0]"), std::string::npos) << message;
    }
  }
}

TEST(Fault, DivisionByZeroBecomesArithmeticException) {
  try {
    divide(7, 0);
    FAIL();
  } catch (java_lang_ArithmeticException* e) {
    std::string message = ascii(e->getMessage());
    EXPECT_EQ(message.rfind("c0000094 @", 0), 0u) << message;
    EXPECT_EQ(message.back(), ' ');
  }
  EXPECT_EQ(divide(8, 2), 4);
}

TEST(Fault, RecursionBecomesStackOverflowError) {
  for (int round = 0; round < 2; round++) {
    try {
      recurse(0);
      FAIL();
    } catch (java_lang_Exception*) {
      FAIL() << "an Exception handler must not catch it";
    } catch (java_lang_StackOverflowError* e) {
      EXPECT_EQ(ascii(e->getMessage()).rfind("c00000fd @", 0), 0u);
    }
  }
}

TEST(Fault, ThrowableHandlerCatchesTranslatedFaults) {
  bool caught = false;
  try {
    readThrough(nullptr);
  } catch (java_lang_Throwable* t) {
    caught = jInstanceOf(t, &java_lang_RuntimeException::classRecord);
  }
  EXPECT_TRUE(caught);
}

namespace {

struct Link {
  Link* next;
};

std::atomic<bool> keepRelinking;
std::atomic<bool> relinkerRegistered;

// Turns a ring of collected links round and round, as the audio device
// thread relinks voices.
void* relinkRing(void* ring) {
  relinkerRegistered = GC_thread_is_registered() != 0;
  auto* head = static_cast<Link*>(ring);
  while (keepRelinking) {
    Link* second = head->next;
    head->next = second->next;
    second->next = head->next->next;
    head->next->next = second;
    std::this_thread::yield();
  }
  return nullptr;
}

Link* ringOf(int n) {
  auto* first = static_cast<Link*>(GC_malloc(sizeof(Link)));
  Link* last = first;
  for (int i = 1; i < n; i++) {
    last->next = static_cast<Link*>(GC_malloc(sizeof(Link)));
    last = last->next;
  }
  last->next = first;
  return first;
}

}  // namespace

// The collector stops other threads with signals of its own; faults on the
// main thread are still translated between collections that stop them.
TEST(Fault, TranslatesFaultsWhileTheCollectorStopsAnotherThread) {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGUSR1}) {
    EXPECT_NE(GC_get_suspend_signal(), sig);
    EXPECT_NE(GC_get_thr_restart_signal(), sig);
  }
  keepRelinking = true;
  pthread_t relinker;
  ASSERT_EQ(GC_pthread_create(&relinker, nullptr, relinkRing, ringOf(5)), 0);
  int translated = 0;
  for (int round = 0; round < 20; round++) {
    GC_gcollect();
    try {
      readThrough(nullptr);
    } catch (java_lang_NullPointerException*) {
      translated++;
    }
    try {
      divide(round, 0);
    } catch (java_lang_ArithmeticException*) {
      translated++;
    }
  }
  keepRelinking = false;
  GC_pthread_join(relinker, nullptr);
  EXPECT_TRUE(relinkerRegistered);
  EXPECT_EQ(translated, 40);
}
