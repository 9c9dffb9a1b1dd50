#include "lib/util/Rnd.h"

J_DEFINE_CLASS(util_Rnd, java_lang_Object, nullptr)

jint util_Rnd::next(jint bits) {
  seed = jlong((uint64_t(seed) * uint64_t(multiplier) + uint64_t(addend)) & uint64_t(mask));
  return jint(uint32_t(uint64_t(seed) >> (48 - bits)));
}

jint util_Rnd::nextInt(jint n) {
  jint b = next(16);
  if (n > 65536) return jint((jlong(n) * b) >> 16);
  uint32_t un = uint32_t(n);
  if ((un & (un - 1)) == 0) return jint((un * uint32_t(b)) >> 16);
  jint v = b % n;
  // Rejects the incomplete last range of the 65536 samples so every value
  // is equally likely.
  while (b - v + n > 65536) {
    b = next(16);
    v = b % n;
  }
  return v;
}
