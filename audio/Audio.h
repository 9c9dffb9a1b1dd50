// The software mixer: eight pool voices for one-shot effects, one music
// voice and a voice of its own for every looping effect, mixed by the device
// thread into one mono 16-bit 22050 Hz output.
//
// Two threads meet here without locks. The game (main) thread queues plays
// and stops into a 256-entry ring that the device thread runs at the start
// of its next pass. For the few direct changes (pause, close) the main
// thread first makes the mixer skip its work and then waits out a pass in
// progress (waitForMixer); only after that does it touch the voices. A new
// fade-in envelope is handed over whole (newEnvelope) and taken up by the
// device thread at its next pass, so the envelope it is applying is never
// written under it.
#pragma once
#include <atomic>

#include "audio/SoundEffect.h"
#include "audio/Voice.h"
#include "lib/util/Tools.h"

class audio_AudioDevice;
class rt_Resources;

class audio_Audio : public util_Tools {
  J_CLASS(audio_Audio)
public:
  static constexpr jint poolVoices = 8;
  static constexpr jint ringSize = 256;
  static constexpr jint releaseCommand = 256;
  static constexpr jint fadeOutSamples = 128;
  static constexpr jint sampleRate = 22050;
  static constexpr jint oggExtensionCode = 29135;
  static constexpr jint wavExtensionCode = 90199;

  explicit audio_Audio(rt_Resources* resources);

  // Links the mixer to the output device; false when there is none.
  jboolean open();
  void close();
  void setPaused(jboolean paused);
  audio_SoundEffect* createSoundEffect(audio_Audiable* source, jint flags, jint attenuation);
  // Scales the whole output: a linear ramp to `level`, then an exponential
  // rise to full level.
  void startFadeIn(jint rampMs, jdouble level, jint riseMs);

  // A sound by its short name: "*" and a play-list description, or a
  // decoded sample under "fx/".
  audio_Audiable* getAudiable(java_lang_String* name);
  void unloadAudiable(java_lang_String* name);

  // The command ring and the voices.
  void queueCommand(audio_SoundEffect* effect, jint value);
  void runCommands();
  void runCommand(audio_SoundEffect* effect, jint value);
  audio_Voice* allocateVoice();
  void releaseVoice(audio_Voice* v);
  void addLoopingVoice(audio_Voice* v);
  void removeLoopingVoice(audio_Voice* v);
  // The game-thread side of the hand-shake with the device thread.
  void waitForMixer();
  // Releases every active pool voice and runs the queued commands on the
  // caller; the caller has made the mixer skip its work and waited.
  void settleOnCaller();

  // One pass over a buffer (device thread); true when the buffer holds
  // written samples afterwards.
  jboolean mix(jintArray* buffer, jboolean add);
  void applyFade(jintArray* buffer);

  // As the main thread (their only writer) sees them.
  jboolean isOpen() const { return openFlag.load(std::memory_order_relaxed); }
  jboolean isPaused() const { return pausedFlag.load(std::memory_order_relaxed); }

  jboolean available = false;
  // Stored with release and read by the device thread with acquire, so that
  // a pass that sees the mixer open and running also sees the voices as the
  // main thread left them while it was closed or paused.
  std::atomic<jboolean> openFlag{false};
  std::atomic<jboolean> pausedFlag{false};
  // The envelope being applied; only the device thread's pass touches it.
  jdouble envelopeGain = 0;
  jdouble envelopeStep = 0;
  jdouble envelopeFactor = 0;
  jint rampSamples = 0;
  // Samples left in the rise; -1 for a ramp without one, 0 for no envelope.
  jint riseSamples = 0;
  // A fade-in set by startFadeIn and not yet taken up by a pass: gain,
  // step, factor, ramp samples and rise samples, in a fresh array each time
  // that the main thread never writes again once it is published.
  std::atomic<jdoubleArray*> newEnvelope{nullptr};
  jArray<audio_SoundEffect*>* commandEffects;
  jintArray* commandValues;
  std::atomic<jint> commandWrite{0};
  std::atomic<jint> commandRead{0};
  audio_Voice* activeHead = nullptr;
  audio_Voice* activeTail = nullptr;
  audio_Voice* freeHead = nullptr;
  audio_Voice* loopingHead = nullptr;
  audio_Voice* loopingTail = nullptr;
  jintArray* fadeScratch;
  audio_AudioDevice* device = nullptr;
  std::atomic<audio_Audio*> nextMixer{nullptr};
  audio_Audio* prevMixer = nullptr;
  std::atomic<jbyte> mixerBusy{0};
  std::atomic<jbyte> callerWaiting{0};
  rt_Resources* resources;
  audio_Voice* musicVoice;
  // Written directly by the options dialogs, read at every pass.
  std::atomic<jint> masterAttenuation{0};
  std::atomic<jint> effectAttenuation{0};
  std::atomic<jint> musicAttenuation{0};

  // Fade-out gains of a stopped looping effect or music, 16.16.
  static jintArray* fadeOutTable;

  static void clinit();

private:
  void registerDecoders();
  jboolean mixesThisPass() const;
  void takeNewEnvelope();
  void runMixPass(jintArray* buffer, jboolean& add);
  jboolean mixActiveVoices(jintArray* buffer, jint effectGroup, jint musicGroup, jboolean add);
  jboolean mixLoopingVoices(jintArray* buffer, jint effectGroup, jint musicGroup, jboolean add);
  jboolean fadeOutStoppedVoice(audio_Voice* v, jintArray* buffer, jint group, jboolean add);
  jboolean mixMusicVoice(jintArray* buffer, jint musicGroup, jboolean add);
  void unlinkActiveVoice(audio_Voice* v);
};
