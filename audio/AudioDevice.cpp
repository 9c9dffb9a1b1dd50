#include "audio/AudioDevice.h"

#include <cstdio>
#include <thread>

#include "audio/Audio.h"
#include "audio/device/Win32WaveOutDevice.h"
#include "os/AudioOut.h"

J_DEFINE_CLASS(audio_AudioDevice, java_lang_Thread, nullptr)

audio_AudioDevice* audio_AudioDevice::currentDevice;
audio_AudioDevice* audio_AudioDevice::closingDevices;

namespace {

// Without an output the game runs silent; say why once per attempt.
void reportOpenFailure(java_lang_Throwable* failure) {
  java_lang_String* text = failure->getMessage();
  fprintf(stderr, "Sound output unavailable: %s\n", text != nullptr ? text->toAnsi() : "?");
}

}  // namespace

void audio_AudioDevice::startThread() {
  finished.store(false, std::memory_order_relaxed);
  try {
    start();
  } catch (java_lang_RuntimeException* e) {
    finished.store(true, std::memory_order_relaxed);
    e->throwSelf();
  }
}

audio_AudioDevice* audio_AudioDevice::getDevice() {
  forgetFinishedDevices();
  if (currentDevice != nullptr) return currentDevice;
  waitForClosingDevices();
  audio_AudioDevice* device;
  try {
    device = jnew<audio_device_Win32WaveOutDevice>();
  } catch (java_lang_Exception* e) {
    reportOpenFailure(e);
    return nullptr;
  } catch (java_lang_Error* e) {
    reportOpenFailure(e);
    return nullptr;
  }
  currentDevice = device;
  device->startThread();
  return device;
}

void audio_AudioDevice::close() {
  if (currentDevice == this) currentDevice = nullptr;
}

void audio_AudioDevice::retire() {
  for (audio_AudioDevice* d = closingDevices; d != nullptr; d = d->nextClosing)
    if (d == this) return;
  nextClosing = closingDevices;
  closingDevices = this;
}

void audio_AudioDevice::forgetFinishedDevices() {
  audio_AudioDevice** link = &closingDevices;
  while (*link != nullptr) {
    if ((*link)->finished.load(std::memory_order_acquire))
      *link = (*link)->nextClosing;
    else
      link = &(*link)->nextClosing;
  }
}

// Some outputs take one device at a time, so a device that is still closing
// (its thread notices within a few milliseconds) is let go first.
void audio_AudioDevice::waitForClosingDevices() {
  constexpr int pollMs = 2;
  constexpr int patienceMs = 1000;
  for (int waited = 0; closingDevices != nullptr && waited < patienceMs; waited += pollMs) {
    OsAudioOut::sleepMs(pollMs);
    forgetFinishedDevices();
  }
}

void audio_AudioDevice::addAudio(audio_Audio* mixer) {
  audio_Audio* head = mixers.load(std::memory_order_relaxed);
  mixer->prevMixer = nullptr;
  mixer->nextMixer.store(head, std::memory_order_relaxed);
  if (head != nullptr) head->prevMixer = mixer;
  mixers.store(mixer, std::memory_order_release);
}

void audio_AudioDevice::removeAudio(audio_Audio* mixer) {
  audio_Audio* before = mixer->prevMixer;
  audio_Audio* after = mixer->nextMixer.load(std::memory_order_relaxed);
  if (before != nullptr)
    before->nextMixer.store(after, std::memory_order_release);
  else if (mixers.load(std::memory_order_relaxed) == mixer)
    mixers.store(after, std::memory_order_release);
  if (after != nullptr) after->prevMixer = before;
  mixer->nextMixer.store(nullptr, std::memory_order_release);
  mixer->prevMixer = nullptr;
  waitForWalk();
  if (mixers.load(std::memory_order_relaxed) == nullptr) close();
}

// A mixer taken off the list is not let go while a walk may still be on it:
// linked into another list soon after, it would lead the walk there.
void audio_AudioDevice::waitForWalk() {
  std::atomic_thread_fence(std::memory_order_seq_cst);
  while (walking.load(std::memory_order_acquire) != 0 && !finished.load(std::memory_order_acquire))
    std::this_thread::yield();
}

jboolean audio_AudioDevice::mixAll(jintArray* buffer) {
  walking.store(1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  jboolean add = false;
  for (audio_Audio* m = mixers.load(std::memory_order_acquire); m != nullptr;
       m = m->nextMixer.load(std::memory_order_acquire))
    add = m->mix(buffer, add);
  walking.store(0, std::memory_order_release);
  return add;
}

void audio_AudioDevice::shutdown() {
  forgetFinishedDevices();
  audio_AudioDevice* device = currentDevice;
  if (device != nullptr) {
    while (audio_Audio* m = device->mixers.load(std::memory_order_relaxed)) {
      m->openFlag.store(false, std::memory_order_relaxed);
      device->removeAudio(m);
      m->device = nullptr;
      m->waitForMixer();
      m->settleOnCaller();
    }
  }
  currentDevice = jnew<audio_AudioDevice>();
}
