#include "os/AudioOut.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <new>

namespace {

thread_local char lastErrorText[256] = "";

void rememberError(const char* what) {
  snprintf(lastErrorText, sizeof lastErrorText, "%s: %s", what, SDL_GetError());
}

// Devices are opened on the main thread and closed on the device thread,
// while the window thread starts and stops SDL video. SDL's own subsystem
// counts are not safe across threads, so audio is started and stopped here
// under a lock of its own, with SDL_AudioInit/SDL_AudioQuit, which touch
// nothing but audio. The driver is chosen (SDL_AUDIODRIVER) when the first
// device opens.
std::mutex audioUsersLock;
int audioUsers = 0;
bool audioStartedHere = false;

bool acquireAudio() {
  std::lock_guard<std::mutex> hold(audioUsersLock);
  if (audioUsers == 0) {
    audioStartedHere = SDL_GetCurrentAudioDriver() == nullptr;
    if (audioStartedHere && SDL_AudioInit(nullptr) != 0) {
      rememberError("SDL audio init");
      return false;
    }
  }
  audioUsers++;
  return true;
}

void releaseAudio() {
  std::lock_guard<std::mutex> hold(audioUsersLock);
  if (--audioUsers == 0 && audioStartedHere) SDL_AudioQuit();
}

}  // namespace

OsAudioOut* OsAudioOut::open() {
  if (!acquireAudio()) return nullptr;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = nullptr;  // queue mode
  SDL_AudioSpec have;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    rememberError("SDL_OpenAudioDevice");
    releaseAudio();
    return nullptr;
  }
  OsAudioOut* out = new (std::nothrow) OsAudioOut(device);
  if (out == nullptr) {
    snprintf(lastErrorText, sizeof lastErrorText, "out of memory");
    SDL_CloseAudioDevice(device);
    releaseAudio();
    return nullptr;
  }
  return out;
}

const char* OsAudioOut::lastError() { return lastErrorText; }

bool OsAudioOut::queue(const int16_t* samples, size_t count) {
  if (SDL_QueueAudio(device_, samples, Uint32(count * sizeof(int16_t))) == 0) return true;
  rememberError("SDL_QueueAudio");
  return false;
}

void OsAudioOut::start() { SDL_PauseAudioDevice(device_, 0); }

uint32_t OsAudioOut::queuedBytes() const { return SDL_GetQueuedAudioSize(device_); }

void OsAudioOut::close() {
  SDL_PauseAudioDevice(device_, 1);
  SDL_ClearQueuedAudio(device_);
  SDL_CloseAudioDevice(device_);
  releaseAudio();
  delete this;
}

void OsAudioOut::sleepMs(int ms) {
  timespec t{ms / 1000, long(ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0) {
  }
}
