// libFuzzer target for the Ogg Vorbis decoder: any input either decodes or
// throws the decoder's format error. Anything else (another exception, which
// would mean a fault was caught by the fault translator, or a sanitizer
// report) is a finding. Build and run with build-ogg-fuzz.sh.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/sample/OGG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static audio_sample_OGG* decoder = [] {
    static char name[] = "ogg_fuzz";
    static char* argv[] = {name, nullptr};
    jStartRuntime(1, argv);
    return jnew<audio_sample_OGG>();
  }();
  if (size > (1u << 20)) return 0;
  jbyteArray* data = jNewArray<jbyte>(jint(size));
  std::memcpy(data->data, bytes, size);
  try {
    decoder->decodeSamples(data, 0, jint(size));
  } catch (java_lang_RuntimeException* e) {
    const char* message = e->getMessage() != nullptr ? e->getMessage()->toAnsi() : "";
    if (std::strcmp(message, "Ogg format error") != 0) {
      std::fprintf(stderr, "unexpected exception: %s\n", e->toString()->toAnsi());
      std::abort();
    }
  }
  return 0;
}
