#include <gtest/gtest.h>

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
