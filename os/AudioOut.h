// Sound output: one mono 16-bit 22050 Hz SDL audio device in queue mode.
// The caller keeps a few buffers queued and waits while they drain. The
// driver is SDL's choice (SDL_AUDIODRIVER selects dummy or disk headless).
//
// Plain C++; all of it may be called from the audio device thread.
#pragma once
#include <cstddef>
#include <cstdint>

class OsAudioOut {
public:
  static constexpr int sampleRate = 22050;

  // Opens the default output device; null when it cannot be opened, with
  // the reason in lastError().
  static OsAudioOut* open();
  static const char* lastError();

  // Appends samples to the play queue; false when the device refused them.
  bool queue(const int16_t* samples, size_t count);
  // The device opens paused, so that it does not start on an empty queue
  // and play silence ahead of the first samples; this starts playing.
  void start();
  // Bytes queued and not yet played.
  uint32_t queuedBytes() const;
  // Stops playing, drops what is queued and closes the device.
  void close();

  // Sleeps the calling thread.
  static void sleepMs(int ms);

private:
  explicit OsAudioOut(uint32_t device) : device_(device) {}
  uint32_t device_;
};
