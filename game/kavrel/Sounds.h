// The game's sound set: 61 named sounds, each a sound effect with a kind and
// a busy time in game steps, so that one event happening in many cells in
// the same step sounds once. Exclusive sounds (background loops) form a
// chain: the newest plays, the older ones wait behind it. Four ambient
// sounds play now and then while their sources are in the cave.
//
// Sound files are parameter files with one key per sound name; a value is
// the kind, ',' and an audio resource name or a '*' play list.
// "diamondGet" holds up to eight ';'-separated definitions, one per slot of
// a collecting streak.
#pragma once
#include "game/kavrel/GameComponent.h"

class audio_Audio;
class audio_SoundEffect;
class gui_InitStringTokenizer;
class kavrel_Sounds;
class rt_EventLog;
class rt_Resources;

class kavrel_Sounds_Sound : public java_lang_Object {
  J_CLASS(kavrel_Sounds_Sound)

public:
  // Kinds: 0 one-shot, above 0 looping on its own voice, -1 exclusive on the
  // music voice, below -1 exclusive in the music group.
  static constexpr jint oneShot = 0;
  static constexpr jint exclusiveMusic = -1;

  explicit kavrel_Sounds_Sound(kavrel_Sounds* owner) : owner(owner) {}

  // Reads one definition (kind ',' name) from the tokenizer's current
  // element; without a name the sound stays silent.
  void init(gui_InitStringTokenizer* definition);
  // Plays for busySteps steps: 7 for most events, 0 or -1 (until stopped)
  // for sounds played by kind.
  void play(jint busySteps);
  // Plays with the busy time its kind implies (one-shots 0, others -1).
  void playByKind() { play(kind == oneShot ? 0 : -1); }
  void stop();

  jboolean isExclusive() const { return kind < 0; }
  jboolean isBusy() const { return busyUntil != 0; }
  // The effect flags of a kind.
  static jint flagsOf(jint kind);

  audio_SoundEffect* effect = nullptr;
  jint kind = 0;
  jint busyUntil = 0;  // step count until which it counts as playing; 0 idle
  kavrel_Sounds_Sound* next = nullptr;  // older sound of the exclusive chain
  kavrel_Sounds* owner;

private:
  void playBusy(jint busySteps);
  void startPlaying();
  void becomeChainHead();
  void unlink();
};

J_DECLARE_ARRAY(kavrel_Sounds_Sound*);

class kavrel_Sounds_Ambient : public java_lang_Object {
  J_CLASS(kavrel_Sounds_Ambient)

public:
  kavrel_Sounds_Ambient(kavrel_Sounds* owner, jint sound) : sound(sound), owner(owner) {}

  // The countdown starts afresh when the count becomes positive.
  void setCount(jint sources);
  void addSources(jint n) { setCount(count + n); }
  // Once per step while the level runs.
  void tick();

  jint sound;
  jint period = 1000;
  jint range = 500;
  jint count = 0;
  jint countdown = 0;
  kavrel_Sounds* owner;
};

class kavrel_Sounds : public kavrel_GameComponent {
  J_CLASS(kavrel_Sounds)

public:
  static constexpr jint slotCount = 61;
  static constexpr jint background = 0;
  static constexpr jint countdown = 1;
  static constexpr jint diamonds = 25;
  static constexpr jint amoebas = 26;
  static constexpr jint denemies = 27;
  static constexpr jint eenemies = 28;
  static constexpr jint xfloor = 29;
  static constexpr jint diamondGet = 53;  // eight slots, one per streak step
  static constexpr jint streakSlots = 8;

  kavrel_Sounds();

  // Loads the sound file unless it is the one already loaded. Sounds whose
  // audio cannot be had stay silent; the first such failure of a load is
  // reported to errorLog when there is one.
  void load(rt_Resources* resources, java_lang_String* file);
  // Once per level tick, after the step: ends the busy times that run out.
  void tick();
  void stopAll();

  kavrel_Sounds_Sound* sound(jint slot) { return sounds->data[slot]; }
  // The streak slot for the n-th quick diamond (0 the first); the last slot
  // repeats.
  kavrel_Sounds_Sound* diamondSound(jint streak);

  // The names in slot order (slots 53-60 share "diamondGet"), one
  // ';'-separated text.
  static java_lang_String* names;

  java_lang_String* soundFile = nullptr;
  jint stepCount = 2;
  kavrel_Sounds_Sound* chainHead = nullptr;
  jArray<kavrel_Sounds_Sound*>* sounds;
  kavrel_Sounds_Ambient* ambientAmoebas;
  kavrel_Sounds_Ambient* ambientDiamonds;
  kavrel_Sounds_Ambient* ambientDenemies;
  kavrel_Sounds_Ambient* ambientEenemies;

  // The mixer effects are made on; the game connects its own.
  audio_Audio* mixer = nullptr;
  rt_EventLog* errorLog = nullptr;
  // Set while the level shows a hint animation: nothing sounds then.
  jboolean hintAnimation = false;

  // The set's only ways into the engine: a play at the effect's own
  // attenuation and a stop.
  virtual void startEffect(audio_SoundEffect* effect);
  virtual void stopEffect(audio_SoundEffect* effect);

  static void clinit();

private:
  friend class kavrel_Sounds_Sound;
  void clearDefinitions();
  void readDefinitions(rt_Resources* resources, java_lang_String* file);
  void reportMissing(java_lang_Throwable* error);
  jboolean missingReported = false;
};
