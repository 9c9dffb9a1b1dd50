#include "audio/Voice.h"

#include <atomic>

#include "audio/SoundEffect.h"

J_DEFINE_CLASS(audio_Voice, java_lang_Object, nullptr)

void audio_Voice::attach(audio_SoundEffect* newEffect) {
  if (effect != nullptr && effect->voice == this) effect->voice = nullptr;
  if (newEffect != nullptr) {
    position = 0;
    if (!newEffect->takesNewVoices()) newEffect->voice = this;
  }
  effect = newEffect;
}

void audio_Voice::dropEffect() {
  if (effect != nullptr && effect->voice == this) effect->voice = nullptr;
  effect = nullptr;
}

jboolean audio_Voice::mix(jintArray* buffer, jint group, jboolean add) {
  jboolean loop = effect->isLooping();
  jint own = loop ? std::atomic_ref<jint>(effect->attenuation).load(std::memory_order_relaxed) : attenuation;
  jint total = group + own;
  audio_Audiable* source = effect->source;
  if (total < 0) total = 0;
  if (total >= audio_Attenuation::silent) {
    // Inaudible: the sound only moves on.
    position = source->skip(buffer->length, position, loop);
    if (position < 0 && loop)
      position = 0;
    else if (position < 0)
      dropEffect();
    return add;
  }
  position = source->mix(buffer, 0, position, total, loop, add);
  if (position < 0 && loop) {
    // A looping source does not end; should one report an end, it starts
    // over rather than leave its effect without the voice it owns.
    position = 0;
  } else if (position < 0) {
    if (!add)
      for (jint i = ~position + 1; i < buffer->length; i++) buffer->data[i] = 0;
    dropEffect();
  }
  return true;
}
