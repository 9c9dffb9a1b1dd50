// libFuzzer target for the WAV decoder: any input either decodes or fails
// with one of its two messages ("Unrecognized WAV format", "Truncated WAV
// data"). The input is also decoded from an offset inside a larger array,
// so offsets are checked against the entry, not the array.
#include <cstring>

#include "audio/sample/WAV.h"
#include "tests/support/FuzzSupport.h"

namespace {

audio_sample_WAV* decoder;  // a static, so the collector sees it

void decode(jbyteArray* bytes, jint offset, jint length) {
  try {
    decoder->decodeSamples(bytes, offset, length);
  } catch (java_lang_Throwable* t) {
    expectOneOf(t, {&java_lang_RuntimeException::classRecord});
    const char* message = t->getMessage()->toAnsi();
    if (std::strcmp(message, "Unrecognized WAV format") != 0 && std::strcmp(message, "Truncated WAV data") != 0) {
      std::fprintf(stderr, "unexpected message: %s\n", message);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  decoder = jnew<audio_sample_WAV>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode(fuzzBytes(data, size), 0, jint(size));
  // The same bytes between 3 bytes of 0x7f before and 5 after.
  jbyteArray* padded = jNewArray<jbyte>(jint(size + 8));
  std::memset(padded->data, 0x7f, size + 8);
  if (size != 0) std::memcpy(padded->data + 3, data, size);
  decode(padded, 3, jint(size));
  return 0;
}
