// The playing device: a thread that keeps four buffers of 1024 samples
// queued on the platform's sound output and refills each one as it drains.
// (The name is the one the rest of the system knows the device by; here it
// plays through os/AudioOut, SDL audio in queue mode.)
#pragma once
#include "audio/AudioDevice.h"

class OsAudioOut;

class audio_device_Win32WaveOutDevice : public audio_AudioDevice {
  J_CLASS(audio_device_Win32WaveOutDevice)
public:
  static constexpr jint bufferSamples = 1024;
  static constexpr jint bufferCount = 4;

  // Opens the output; throws when there is none, so that no mixer opens.
  audio_device_Win32WaveOutDevice();

  void run() override;
  void close() override;

  // Fills the queue until the device is closed or the output fails.
  void pumpBuffers();
  void closeDevice();
  // The mixers' sum for the next buffer, clamped into outBuffer.
  void renderBuffer();

  // Owned by the device thread once it runs.
  OsAudioOut* waveOut;
  std::atomic<jboolean> stopFlag{false};
  jintArray* mixBuffer;
  jshortArray* outBuffer;
};
