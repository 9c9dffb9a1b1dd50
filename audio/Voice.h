// One voice of a mixer: plays a sound effect's source from a position.
// Voices live in the mixer's active, free or looping list; only the device
// thread touches them while the mixer is mixed.
#pragma once
#include "runtime/J.h"

class audio_SoundEffect;

class audio_Voice : public java_lang_Object {
  J_CLASS(audio_Voice)
public:
  audio_Voice() = default;

  // Plays effect from its start; the effect keeps the voice unless it is a
  // kind that takes a new voice for every play. Null leaves the voice idle.
  void attach(audio_SoundEffect* effect);
  // Mixes the whole buffer at the group attenuation; true when the buffer
  // now holds written samples. A voice whose sound ended drops its effect.
  jboolean mix(jintArray* buffer, jint group, jboolean add);
  // The voice stops playing; its effect no longer keeps it.
  void dropEffect();

  audio_Voice* next = nullptr;
  // Non-null only on the looping list, where the head points at itself.
  audio_Voice* prev = nullptr;
  audio_SoundEffect* effect = nullptr;
  jint position = 0;
  jint attenuation = 0;
};
