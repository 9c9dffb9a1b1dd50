// Decoded sound: mono 16-bit samples played at 22050 Hz.
#pragma once
#include "audio/Audiable.h"

class audio_sample_PCM16SampleData : public audio_Audiable {
  J_CLASS(audio_sample_PCM16SampleData)
public:
  explicit audio_sample_PCM16SampleData(jshortArray* samples) : samples(samples) {}

  jint mix(jintArray* buffer, jint from, jint position, jint attenuation, jboolean loop,
           jboolean add) override;
  jint skip(jint count, jint position, jboolean loop) override;

  jshortArray* samples;
};
