// The body of the process entry: start the runtime, run the application's
// main operation, and turn an escaping throwable into exit code 1 after
// printing it. Used by the program's main and by the entry-point tests.
#pragma once
#include "runtime/J.h"

using jAppMain = void (*)(jStringArray* args);

inline int jEntryPoint(int argc, char** argv, jAppMain appMain) {
  jStringArray* args = jStartRuntime(argc, argv);
  try {
    appMain(args);
  } catch (java_lang_Throwable* t) {
    t->printStackTrace();
    return 1;
  }
  return 0;
}
