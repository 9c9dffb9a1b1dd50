// libFuzzer target: rt_image_ImageDecoder::decodePNG on arbitrary bytes in
// its three output modes (indexed or as the file says, forced ARGB, and as
// a mask over a fixed target).
#include "tests/platform/image/fuzz/DecoderFuzzSupport.h"

namespace {

constexpr jint maskScan = 40;
jintArray* maskTarget;

void decodeOnce(jbyteArray* bytes, bool intPixels, jintArray* mask) {
  try {
    touchPixels(rt_image_ImageDecoder::decodePNG(bytes, 0, intPixels, mask, maskScan));
  } catch (java_lang_RuntimeException* e) {
    if (e->getClass() != &java_lang_RuntimeException::classRecord) throw;
  } catch (java_util_zip_DataFormatException*) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  maskTarget = jNewArray<jint>(maskScan * 30);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = fuzzInput(data, size);
  decodeOnce(bytes, false, nullptr);
  decodeOnce(bytes, true, nullptr);
  decodeOnce(bytes, false, maskTarget);
  return 0;
}
