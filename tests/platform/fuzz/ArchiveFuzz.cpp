// libFuzzer target for the archive reader: the input is read as a built-in
// archive (nested ".zip" entries included), then every entry is asked for
// through the resource set, so aliases, image decoding and animation
// descriptors run on whatever the archive holds. Reading may only fail
// with the reader's I/O exceptions, asking only with "RNF" or a wrapped
// decoding failure.
#include "lib/java/util/Enumeration.h"
#include "lib/util/UnexpectedException.h"
#include "platform/ZipResources.h"
#include "platform/image/AnimDecoder.h"
#include "platform/image/Image.h"
#include "tests/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  rt_image_Image::forceDisplayDepth(32);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* set = jnew<rt_ZipResources>();
  rt_image_AnimDecoder::registerWith(set);
  try {
    set->addArchive(fuzzBytes(data, size), nullptr);
  } catch (java_lang_Throwable* t) {
    expectOneOf(t, {&java_util_zip_ZipException::classRecord, &java_io_EOFException::classRecord});
  }
  if (set->nesting != 0) std::abort();
  // Entries read before a failure stay; each of them must be askable.
  java_util_Enumeration* names = set->entries->keys();
  while (names->hasMoreElements()) {
    auto* name = static_cast<java_lang_String*>(names->nextElement());
    try {
      set->get(name);
    } catch (java_lang_Throwable* t) {
      expectOneOf(t, {&java_lang_RuntimeException::classRecord, &util_UnexpectedException::classRecord});
    }
  }
  return 0;
}
