#include "lib/java/util/Random.h"

J_DEFINE_CLASS(java_util_Random, java_lang_Object, nullptr)

// The state arithmetic is done unsigned: the product wraps past 64 bits by
// design, and only the low 48 bits are kept.
jint java_util_Random::next(jint bits) {
  seed = jlong((uint64_t(seed) * uint64_t(kMultiplier) + uint64_t(kAddend)) & uint64_t(kMask));
  return jint(uint32_t(uint64_t(seed) >> (48 - bits)));
}

jdouble java_util_Random::nextDouble() {
  jlong high = jlong(next(26)) << 27;
  return jdouble(high + next(27)) * 0x1.0p-53;
}
