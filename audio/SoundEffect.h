// A handle on one sound of a mixer: its source, its kind and, for looping
// kinds, its current loudness. Plays and stops go through the mixer's
// command ring, so the game never touches a voice the device is mixing.
#pragma once
#include "audio/Audiable.h"

class audio_Audio;
class audio_Voice;

class audio_SoundEffect : public java_lang_Object {
  J_CLASS(audio_SoundEffect)
public:
  // Kinds (flags).
  static constexpr jint oneShot = 0;     // keeps its voice: a replay restarts it
  static constexpr jint overlapping = 1; // a new voice for every play
  static constexpr jint looping = 2;     // own voice, fades out when stopped
  static constexpr jint musicOneShot = 4;
  static constexpr jint music = 6;       // the mixer's music voice, faded out when stopped
  static constexpr jint loopingBit = 2;
  static constexpr jint musicGroup = 4;

  audio_SoundEffect(audio_Audio* mixer, audio_Audiable* source, jint flags, jint attenuation)
      : mixer(mixer), source(source), flags(flags), attenuation(attenuation) {}

  // Attenuation 64 or more stops.
  void play(jint attenuation);
  void stop();

  jboolean isLooping() const { return (flags & loopingBit) != 0; }
  jboolean inMusicGroup() const { return flags >= musicGroup; }
  // The kind takes a fresh voice for every play.
  jboolean takesNewVoices() const { return (flags & 3) == overlapping; }

  audio_Audio* mixer;
  audio_Audiable* source;
  jint flags;
  // Read by the device thread at each pass (looping kinds).
  jint attenuation;
  audio_Voice* voice = nullptr;
  // Looping kinds: from play to stop; read by the device thread.
  jboolean playing = false;
};

J_DECLARE_ARRAY(audio_SoundEffect*);
