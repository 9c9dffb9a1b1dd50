// libFuzzer target for parameter files: the input is parsed as a file,
// every key is read as text, number and flag, and the input is also read
// with includes from an archive where it is both "a.txt" and "b.txt", so a
// file may include itself, the other or a missing one. Numbers may fail
// only with NumberFormatException, includes only with "RNF".
#include "lib/java/util/Enumeration.h"
#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "tests/support/FuzzSupport.h"

namespace {

void readEveryKey(rt_FileParameters* file) {
  java_util_Enumeration* keys = file->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    if (file->get(key) == nullptr) std::abort();
    try {
      file->getInt(key, 7);
    } catch (java_lang_Throwable* t) {
      expectOneOf(t, {&java_lang_NumberFormatException::classRecord});
    }
    try {
      file->getBoolean(key, false);
    } catch (java_lang_Throwable* t) {
      expectOneOf(t, {&java_lang_NumberFormatException::classRecord});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = fuzzBytes(data, size);
  auto* file = jnew<rt_FileParameters>();
  file->parse(bytes, 0, bytes->length);
  readEveryKey(file);

  auto* set = jnew<rt_ZipResources>();
  for (const char* name : {"a.txt", "b.txt"}) {
    java_lang_String* entryName = jStringFromAnsi(name, -1);
    set->addEntry(entryName, jnew<rt_Resource>(entryName, bytes, 0, bytes->length), nullptr);
  }
  try {
    readEveryKey(rt_FileParameters::createWithIncludes(set, "a.txt"_j));
  } catch (java_lang_Throwable* t) {
    expectOneOf(t, {&java_lang_RuntimeException::classRecord});
  }
  return 0;
}
