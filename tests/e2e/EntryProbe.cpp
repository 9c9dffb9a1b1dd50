// The program's entry point with a stand-in application main: "throw"
// makes the application main throw, anything else makes it return.
#include <cstring>

#include "runtime/main/EntryPoint.h"

namespace {

bool shouldThrow;

void probeMain(jStringArray* args) {
  if (args->length != 1) jThrow(jnew<java_lang_IllegalArgumentException>("expected one argument"_j));
  if (shouldThrow) jThrow(jnew<java_lang_RuntimeException>("boom"_j));
}

}  // namespace

int main(int argc, char** argv) {
  shouldThrow = argc > 1 && strcmp(argv[1], "throw") == 0;
  return jEntryPoint(argc, argv, probeMain);
}
