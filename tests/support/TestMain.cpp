// Test entry point: the runtime starts exactly as in the program, then the
// tests run on the main thread.
#include <gtest/gtest.h>

#include "runtime/J.h"

int main(int argc, char** argv) {
  jStartRuntime(1, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
