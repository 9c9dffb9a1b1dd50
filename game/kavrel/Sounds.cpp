/*
 * Turns a sound file into mixer effects and decides, step by step, which of them play. load fills
 * the slots, play starts an effect and records in busyUntil when it ends, and tick closes a step
 * and advances stepCount. Exclusive sounds share the linked list at chainHead: the head is the one
 * heard, and stopping it resumes the next. The ambient sounds count their own ticks and play
 * through the same slots.
 */
#include "game/kavrel/Sounds.h"

#include "audio/Audio.h"
#include "game/kavrel/Rnd.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/EventLog.h"
#include "platform/Parameters.h"
#include "platform/Resources.h"

J_DEFINE_CLASS(kavrel_Sounds_Sound, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A46, kavrel_Sounds_Sound*, &kavrel_Sounds_Sound::classRecord)
J_DEFINE_CLASS(kavrel_Sounds_Ambient, java_lang_Object, nullptr)
J_DEFINE_CLASS(kavrel_Sounds, kavrel_GameComponent, kavrel_Sounds::clinit)

java_lang_String* kavrel_Sounds::names = nullptr;

void kavrel_Sounds::clinit() {
  // The position of a name is its slot number, so the order must match the constants, such as 25
  // for diamonds and 53 for diamondGet.
  names =
      "background;countdown;start;exitOpen;completed;heavyFall;easyFall;lightFall;"
      "heavyStopSoft;easyStopSoft;lightStopSoft;heavyStopHard;easyStopHard;lightStopHard;"
      "heavyRollSoft;easyRollSoft;lightRollSoft;heavyRollHard;easyRollHard;lightRollHard;"
      "itemSlideSoft;itemSlideHard;diamond;amoeba;closer;diamonds;amoebas;denemies;eenemies;"
      "xfloor;boom;detonator;warp;playerLeft;playerUp;playerDown;player;playerDig;playerPush;"
      "bonus;bdiamondGet;extralifeGet;extratimeGet;doubleptsGet;reversectlGet;freezeeGet;"
      "itemGet;itemPut;bombDrop;hammer;kick;playerDie;playerKill;diamondGet"_j;
}

// ---- one sound -------------------------------------------------------------

jint kavrel_Sounds_Sound::flagsOf(jint kind) {
  if (kind == oneShot) return audio_SoundEffect::oneShot;
  if (kind > 0) return audio_SoundEffect::looping;
  if (kind == exclusiveMusic) return audio_SoundEffect::music;
  return audio_SoundEffect::musicOneShot;
}

void kavrel_Sounds_Sound::init(gui_InitStringTokenizer* definition) {
  definition->pushSeparator(u',');
  kind = definition->nextInt(0);
  java_lang_String* name = definition->restOfElement(false);
  // The comma separates just within this definition; popping it lets the next init go on along the
  // ';' list, which the diamond streak needs.
  definition->popSeparator();
  effect = nullptr;
  if (name == nullptr || name->length() == 0 || owner->mixer == nullptr) return;
  try {
    audio_Audiable* source = owner->mixer->getAudiable(name);
    if (source != nullptr) effect = owner->mixer->createSoundEffect(source, flagsOf(kind), 0);
  } catch (java_lang_RuntimeException* missing) {
    owner->reportMissing(missing);
  }
}

// A busy one-shot ignores repeats, while other kinds can extend their time. From step 10, play(7)
// gives busyUntil 17: at step 12 a repeated one-shot does nothing, but a looping sound moves its
// end to 19.
void kavrel_Sounds_Sound::play(jint busySteps) {
  if (effect == nullptr || owner->hintAnimation) return;
  if (isBusy()) {
    if (kind == oneShot) {
      // A one-shot sounds again only in the step its busy time ends.
      if (busySteps <= 0 || busyUntil != owner->stepCount) return;
      owner->startEffect(effect);
    } else if (isExclusive() && owner->chainHead != this) {
      // It is already in the chain, so it must leave its old place first; linking it twice would
      // close the list into a ring.
      unlink();
      becomeChainHead();
    }
  } else {
    startPlaying();
  }
  playBusy(busySteps);
}

void kavrel_Sounds_Sound::playBusy(jint busySteps) {
  // With -1 at step 2 the result is 1: not 0, so busy, yet behind the step that tick compares, so
  // it plays until stopped. At step 1 it would be 0, which means idle.
  jint until = owner->stepCount + busySteps;
  if (until > busyUntil) busyUntil = until;
}

void kavrel_Sounds_Sound::startPlaying() {
  if (isExclusive()) {
    becomeChainHead();
  } else {
    owner->startEffect(effect);
  }
}

// The old head stops and waits behind this one.
void kavrel_Sounds_Sound::becomeChainHead() {
  kavrel_Sounds_Sound* oldHead = owner->chainHead;
  if (oldHead != nullptr && oldHead->effect != nullptr) owner->stopEffect(oldHead->effect);
  next = oldHead;
  owner->chainHead = this;
  owner->startEffect(effect);
}

void kavrel_Sounds_Sound::unlink() {
  // Walking the links rather than the sounds treats the head like the rest; a sound outside the
  // chain leaves it unchanged.
  kavrel_Sounds_Sound** link = &owner->chainHead;
  while (*link != nullptr && *link != this) link = &(*link)->next;
  if (*link == this) *link = next;
  next = nullptr;
}

void kavrel_Sounds_Sound::stop() {
  if (!isBusy()) return;
  busyUntil = 0;
  owner->stopEffect(effect);
  if (!isExclusive()) return;
  // Read before unlink, which moves chainHead on. Just a stopped head hands over; a waiting sound
  // leaves without restarting the one being heard.
  jboolean wasHead = owner->chainHead == this;
  unlink();
  kavrel_Sounds_Sound* resumed = owner->chainHead;
  if (wasHead && resumed != nullptr) owner->startEffect(resumed->effect);
}

// ---- ambient sounds --------------------------------------------------------

void kavrel_Sounds_Ambient::setCount(jint sources) {
  // countdown runs up to period, so a random start varies the wait: with period 1000, a start of
  // 400 plays on the 600th tick.
  if (count <= 0 && sources > 0) countdown = owner->rnd->nextInt(range);
  count = sources;
}

void kavrel_Sounds_Ambient::tick() {
  if (count <= 0) return;
  if (++countdown < period) return;
  owner->sound(sound)->playByKind();
  countdown = owner->rnd->nextInt(range);
}

// ---- the set ---------------------------------------------------------------

kavrel_Sounds::kavrel_Sounds() : sounds(jNewArray<kavrel_Sounds_Sound*>(slotCount)) {
  for (jint i = 0; i < slotCount; i++) sounds->data[i] = jnew<kavrel_Sounds_Sound>(this);
  ambientAmoebas = jnew<kavrel_Sounds_Ambient>(this, amoebas);
  ambientDiamonds = jnew<kavrel_Sounds_Ambient>(this, diamonds);
  ambientDenemies = jnew<kavrel_Sounds_Ambient>(this, denemies);
  ambientEenemies = jnew<kavrel_Sounds_Ambient>(this, eenemies);
}

void kavrel_Sounds::load(rt_Resources* resources, java_lang_String* file) {
  if (file == nullptr || (soundFile != nullptr && soundFile->equals(file))) return;
  // Stopping comes first because stopAll needs the effect pointers that clearDefinitions drops.
  // Clearing precedes reading because a failed read returns early and would otherwise keep the old
  // sounds.
  stopAll();
  clearDefinitions();
  missingReported = false;
  readDefinitions(resources, file);
  soundFile = file;
}

void kavrel_Sounds::clearDefinitions() {
  for (kavrel_Sounds_Sound* s : *sounds) {
    s->effect = nullptr;
    s->kind = 0;
  }
}

// A missing sound file leaves every sound silent, like a missing key.
void kavrel_Sounds::readDefinitions(rt_Resources* resources, java_lang_String* file) {
  rt_FileParameters* definitions;
  try {
    definitions = jnew<rt_FileParameters>(resources, file);
  } catch (java_lang_RuntimeException* missing) {
    reportMissing(missing);
    return;
  }
  gui_InitStringTokenizer* list = jnew<gui_InitStringTokenizer>(names);
  gui_InitStringTokenizer* definition = jnew<gui_InitStringTokenizer>();
  for (jint slot = 0; slot <= diamondGet; slot++) {
    java_lang_String* name = list->nextToken();
    definition->reset(definitions->get(name), ';');
    // diamondGet takes eight elements of one value, for slots 53 to 60.
    jint copies = slot == diamondGet ? streakSlots : 1;
    for (jint i = 0; i < copies; i++) sounds->data[slot + i]->init(definition);
  }
}

void kavrel_Sounds::reportMissing(java_lang_Throwable* error) {
  if (missingReported) return;
  // Shared by file and audio failures, so one load logs at most one error.
  missingReported = true;
  if (errorLog != nullptr) errorLog->logError(error, "sounds"_j);
}

kavrel_Sounds_Sound* kavrel_Sounds::diamondSound(jint streak) {
  if (streak < 0) streak = 0;
  if (streak >= streakSlots) streak = streakSlots - 1;
  return sounds->data[diamondGet + streak];
}

// From the last slot to the first, like the busy times were handed out.
void kavrel_Sounds::tick() {
  jint ending = stepCount++;
  for (jint slot = slotCount - 1; slot >= 0; slot--) {
    kavrel_Sounds_Sound* s = sounds->data[slot];
    if (s->busyUntil != ending) continue;
    // A one-shot is just marked idle, so its effect can ring out; other kinds are stopped, which
    // may resume a waiting exclusive sound.
    if (s->kind == kavrel_Sounds_Sound::oneShot)
      s->busyUntil = 0;
    else
      s->stop();
  }
}

void kavrel_Sounds::stopAll() {
  // The chain is taken apart by hand, since calling stop on the head would start the sound waiting
  // behind it.
  for (kavrel_Sounds_Sound* s = chainHead; s != nullptr;) {
    kavrel_Sounds_Sound* older = s->next;
    s->next = nullptr;
    s = older;
  }
  chainHead = nullptr;
  for (kavrel_Sounds_Sound* s : *sounds) {
    if (s->effect != nullptr) stopEffect(s->effect);
    s->busyUntil = 0;
  }
}

void kavrel_Sounds::startEffect(audio_SoundEffect* effect) { effect->play(effect->attenuation); }

void kavrel_Sounds::stopEffect(audio_SoundEffect* effect) { effect->stop(); }
