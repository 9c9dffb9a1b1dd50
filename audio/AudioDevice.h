// The output side of the audio engine: the one device that mixes every open
// mixer. Made with the first mixer that opens, it closes itself when the last
// one leaves; at exit `shutdown` leaves a stand-by device that never plays.
//
// The plain class is that stand-by device; the playing one is
// audio_device_Win32WaveOutDevice.
#pragma once
#include <atomic>

#include "lib/java/lang/Thread.h"

class audio_Audio;

class audio_AudioDevice : public java_lang_Thread {
  J_CLASS(audio_AudioDevice)
public:
  audio_AudioDevice() { priority = MAX_PRIORITY; }

  // The thread's body; the stand-by device does nothing.
  void run() override {}
  // Forgets the singleton.
  virtual void close();

  // Starts the thread (run() sets `finished` when it ends).
  void startThread();

  static audio_AudioDevice* getDevice();
  static void shutdown();

  // Links a mixer at the head of `mixers`, fully linked before it shows.
  void addAudio(audio_Audio* mixer);
  // Unlinks a mixer; closes the device when none is left. Returns once the
  // device thread no longer walks over it.
  void removeAudio(audio_Audio* mixer);

  // Mixes every linked mixer into buffer; true when it holds samples.
  jboolean mixAll(jintArray* buffer);

  std::atomic<audio_Audio*> mixers{nullptr};
  // Set by the device thread while it walks `mixers`.
  std::atomic<jbyte> walking{0};
  // Closing devices whose thread still runs; a new device waits for them
  // (see retire()).
  audio_AudioDevice* nextClosing = nullptr;
  // Set when the thread body has ended (or never started).
  std::atomic<jboolean> finished{true};

  static audio_AudioDevice* currentDevice;
  static audio_AudioDevice* closingDevices;

protected:
  // Remembers this device until its thread has ended.
  void retire();
  // Drops closing devices whose thread has ended.
  static void forgetFinishedDevices();
  static void waitForClosingDevices();
  void waitForWalk();
};
