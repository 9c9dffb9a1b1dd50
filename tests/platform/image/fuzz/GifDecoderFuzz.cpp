// libFuzzer target: rt_image_ImageDecoder::decodeGIF on arbitrary bytes,
// every frame of an animated result selected and read.
#include "tests/platform/image/fuzz/DecoderFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = fuzzInput(data, size);
  try {
    rt_image_Image* image = rt_image_ImageDecoder::decodeGIF(bytes, 0, bytes->length);
    jint frames = image->frameTable ? image->frameTable->length : 1;
    for (jint j = 0; j < frames; j++) {
      image->setFrame(j);
      touchPixels(image);
    }
  } catch (java_lang_RuntimeException* e) {
    if (e->getClass() != &java_lang_RuntimeException::classRecord) throw;
  }
  return 0;
}
