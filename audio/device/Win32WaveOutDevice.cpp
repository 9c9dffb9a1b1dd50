#include "audio/device/Win32WaveOutDevice.h"

#include <algorithm>
#include <cstring>

#include "os/AudioOut.h"

J_DEFINE_CLASS(audio_device_Win32WaveOutDevice, audio_AudioDevice, nullptr)

namespace {
// How often a full queue is looked at again; a buffer lasts about 46 ms.
constexpr int drainPollMs = 5;
}  // namespace

audio_device_Win32WaveOutDevice::audio_device_Win32WaveOutDevice()
    : waveOut(nullptr), mixBuffer(jNewArray<jint>(bufferSamples)), outBuffer(jNewArray<jshort>(bufferSamples)) {
  // Opened here, on the main thread, so that a missing output is known
  // before any mixer counts as open; the device thread owns it from start.
  waveOut = OsAudioOut::open();
  if (waveOut == nullptr) {
    const char* why = OsAudioOut::lastError();
    jThrow(jnew<java_lang_RuntimeException>(jStringFromAnsi(why, jint(strlen(why)))));
  }
}

void audio_device_Win32WaveOutDevice::run() {
  if (waveOut != nullptr) pumpBuffers();
  closeDevice();
  finished.store(true, std::memory_order_release);
}

void audio_device_Win32WaveOutDevice::close() {
  stopFlag.store(true, std::memory_order_relaxed);
  audio_AudioDevice::close();
  retire();
}

void audio_device_Win32WaveOutDevice::pumpBuffers() {
  const uint32_t queueFull = uint32_t(bufferCount * bufferSamples * sizeof(jshort));
  bool playing = false;
  for (;;) {
    while (waveOut->queuedBytes() >= queueFull && !stopFlag.load(std::memory_order_relaxed)) {
      if (!playing) {
        waveOut->start();
        playing = true;
      }
      OsAudioOut::sleepMs(drainPollMs);
    }
    if (stopFlag.load(std::memory_order_relaxed)) return;
    renderBuffer();
    if (!waveOut->queue(outBuffer->data, size_t(bufferSamples))) return;
  }
}

void audio_device_Win32WaveOutDevice::renderBuffer() {
  jshort* out = outBuffer->data;
  if (mixers.load(std::memory_order_relaxed) == nullptr || !mixAll(mixBuffer)) {
    std::fill(out, out + bufferSamples, jshort(0));
    return;
  }
  const jint* mixed = mixBuffer->data;
  for (jint i = 0; i < bufferSamples; i++) out[i] = jshort(std::clamp(mixed[i], -32768, 32767));
}

void audio_device_Win32WaveOutDevice::closeDevice() {
  if (waveOut != nullptr) waveOut->close();
  waveOut = nullptr;
}
