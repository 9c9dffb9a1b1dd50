// Shared start of the libFuzzer targets that use the object runtime: it
// starts once, inputs become byte arrays or Latin-1 strings, and a target
// names the exceptions its parser documents. Any other one escaping (a
// translated fault, a stray exception) aborts the run as a finding.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runtime/J.h"

inline void startRuntimeForFuzzing(char** argv) {
  static char* args[] = {argv[0], nullptr};
  jStartRuntime(1, args);
}

inline jbyteArray* fuzzBytes(const uint8_t* data, size_t size) {
  jbyteArray* bytes = jNewArray<jbyte>(jint(size));
  if (size != 0) std::memcpy(bytes->data, data, size);
  return bytes;
}

// Every byte one character U+0000 to U+00FF, as the parameter files read.
inline java_lang_String* fuzzText(const uint8_t* data, size_t size) {
  return jnew<java_lang_String>(fuzzBytes(data, size), 0, 0, jint(size));
}

// Returns when t is exactly one of the classes (not a subclass: a fault
// translated into a NullPointerException is a RuntimeException too).
inline void expectOneOf(java_lang_Throwable* t, std::initializer_list<const java_lang_Class*> documented) {
  for (const java_lang_Class* c : documented)
    if (t->getClass() == c) return;
  std::fprintf(stderr, "undocumented exception: %s\n", t->toString()->toAnsi());
  std::abort();
}
