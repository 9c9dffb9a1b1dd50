#include "audio/Attenuation.h"

#include <cmath>

J_DEFINE_CLASS(audio_Attenuation, java_lang_Object, audio_Attenuation::clinit)

jintArray* audio_Attenuation::attenuationGains;

namespace {

// The step is the single-precision value nearest to -ln(2) / 8, so entries at
// multiples of 8 land just below the exact power of two (32767, not 32768);
// stored sounds were mastered against exactly these gains.
constexpr float attenuationStep = float(-0.693147180559945309417 / 8);

jint gainOfStep(jint i) {
  long double x = (long double)i * (long double)attenuationStep * 1.442695040888963407359924681L;
  long double whole = roundl(x);
  long double gain = exp2l(x - whole) * exp2l(whole);
  return jint(gain * 65536.0L);
}

}  // namespace

void audio_Attenuation::clinit() {
  attenuationGains = jNewArray<jint>(silent + 1);
  for (jint i = 0; i < silent; i++) attenuationGains->data[i] = gainOfStep(i);
}

jint audio_Attenuation::gainToAttenuation(jint gain16) {
  const jint* table = attenuationGains->data;
  jint lo = 0;
  jint hi = silent - 1;
  while (hi >= lo) {
    jint mid = (lo + hi) / 2;
    if (gain16 < table[mid])
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return lo;
}
