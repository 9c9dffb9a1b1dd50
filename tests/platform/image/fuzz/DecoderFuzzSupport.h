// Shared start of the image decoder fuzz targets: the runtime starts once,
// each input is copied into a byte array, and only the decoders' documented
// failures count as a clean answer. Anything else escaping (a translated
// fault, a stray exception) aborts the run as a finding.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/image/ImageDecoder.h"
#include "runtime/J.h"

inline void startRuntimeForFuzzing(char** argv) {
  static char* args[] = {argv[0], nullptr};
  jStartRuntime(1, args);
  // Also run the 16-bit dither over every decoded picture.
  rt_image_Image::forceDisplayDepth(16);
}

inline jbyteArray* fuzzInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = jNewArray<jbyte>(jint(size));
  if (size != 0) std::memcpy(bytes->data, data, size);
  return bytes;
}

// Reads every pixel of a decoded image, so that an image whose arrays do
// not hold its declared rectangle shows up under the address sanitizer.
inline uint32_t touchPixels(rt_image_Image* image) {
  uint32_t sum = 0;
  for (jint y = 0; y < image->height; y++) {
    for (jint x = 0; x < image->width; x++) {
      jint i = image->offset + y * image->scan + x;
      sum += image->pixels ? uint32_t(image->pixels->data[i])
                           : uint32_t(image->palette->data[uint8_t(image->indices->data[i])]);
    }
  }
  return sum;
}
