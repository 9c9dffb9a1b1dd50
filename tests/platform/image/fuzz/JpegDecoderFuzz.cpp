// libFuzzer target: rt_image_ImageDecoder::decodeJPEG on arbitrary bytes.
#include "tests/platform/image/fuzz/DecoderFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = fuzzInput(data, size);
  try {
    touchPixels(rt_image_ImageDecoder::decodeJPEG(bytes, 0, bytes->length));
  } catch (java_lang_RuntimeException* e) {
    if (e->getClass() != &java_lang_RuntimeException::classRecord) throw;
  }
  return 0;
}
