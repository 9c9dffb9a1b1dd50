#include "audio/SoundEffect.h"

#include "audio/Audio.h"

J_DEFINE_CLASS(audio_SoundEffect, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A25, audio_SoundEffect*, &audio_SoundEffect::classRecord)

void audio_SoundEffect::play(jint value) {
  if (value >= audio_Attenuation::silent) {
    stop();
    return;
  }
  if (isLooping()) {
    std::atomic_ref<jint>(attenuation).store(value, std::memory_order_relaxed);
    if (std::atomic_ref<jboolean>(playing).load(std::memory_order_relaxed)) return;
    std::atomic_ref<jboolean>(playing).store(true, std::memory_order_relaxed);
  }
  mixer->queueCommand(this, value);
}

void audio_SoundEffect::stop() {
  if (flags == overlapping) return;
  if (isLooping()) {
    std::atomic_ref<jboolean>(playing).store(false, std::memory_order_relaxed);
    return;
  }
  mixer->queueCommand(this, audio_Audio::releaseCommand);
}
