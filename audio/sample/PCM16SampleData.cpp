#include "audio/sample/PCM16SampleData.h"
#include <algorithm>

J_DEFINE_CLASS(audio_sample_PCM16SampleData, audio_Audiable, nullptr)

namespace {

// One run of slots that needs no wrap: the four kernels differ only in
// scaling and in storing or adding, so the loops stay free of branches.
void storeRun(jint* out, const jshort* in, jint n) {
  for (jint i = 0; i < n; i++) out[i] = in[i];
}
void addRun(jint* out, const jshort* in, jint n) {
  for (jint i = 0; i < n; i++) out[i] += in[i];
}
void storeScaledRun(jint* out, const jshort* in, jint n, jint gain) {
  for (jint i = 0; i < n; i++) out[i] = (in[i] * gain) >> 16;
}
void addScaledRun(jint* out, const jshort* in, jint n, jint gain) {
  for (jint i = 0; i < n; i++) out[i] += (in[i] * gain) >> 16;
}

void renderRun(jint* out, const jshort* in, jint n, jint attenuation, bool add) {
  if (attenuation == 0) {
    add ? addRun(out, in, n) : storeRun(out, in, n);
  } else {
    jint gain = audio_Attenuation::attenuationGains->data[attenuation];
    add ? addScaledRun(out, in, n, gain) : storeScaledRun(out, in, n, gain);
  }
}

// An empty sample sounds as silence: looping it fills the rest of the
// buffer, otherwise it ends at once having written one silent slot.
jint mixEmpty(jintArray* buffer, jint from, jboolean loop, jboolean add) {
  if (loop) {
    if (!add)
      for (jint i = from; i < buffer->length; i++) buffer->data[i] = 0;
    return 0;
  }
  if (!add) buffer->data[from] = 0;
  return ~from;
}

}  // namespace

jint audio_sample_PCM16SampleData::mix(jintArray* buffer, jint from, jint position,
                                       jint attenuation, jboolean loop, jboolean add) {
  jint length = samples->length;
  if (length == 0 || position < 0 || position >= length) return mixEmpty(buffer, from, loop, add);
  jint slot = from;
  while (slot < buffer->length) {
    jint run = std::min(buffer->length - slot, length - position);
    renderRun(buffer->data + slot, samples->data + position, run, attenuation, add);
    slot += run;
    position += run;
    if (position == length) {
      if (!loop) return ~(slot - 1);
      position = 0;
    }
  }
  return position;
}

jint audio_sample_PCM16SampleData::skip(jint count, jint position, jboolean loop) {
  jint length = samples->length;
  if (length == 0) return loop ? 0 : -1;
  jlong next = jlong(position) + count;
  if (loop) return jint(next % length);
  if (next < length) return jint(next);
  return jint(position - length < 0 ? position - length : -1);
}
