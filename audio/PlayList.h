// A sound source that plays a list of sources one after the other without
// gaps, in a partly random order, typically as music.
//
// Description (after the "*" of a sound name), tokens separated by runs of
// ',', blanks and tabs: prefix, count, then either a one-character token and
// `count` item names, or a suffix (items prefix + 1 + suffix, ...); then the
// sequence: k plays item k, 0 a random item, -k takes the entry k back, and
// 101 ... 102 is a group of item numbers of which one is played at random.
// The sequence is checked when the list is built, so the device thread can
// step through it without further checks.
#pragma once
#include "audio/Audiable.h"

class audio_Audio;

class audio_PlayList : public audio_Audiable {
  J_CLASS(audio_PlayList)
public:
  // Sequence values as stored (written minus 1).
  static constexpr jint randomItem = -1;
  static constexpr jint groupStart = 100;
  static constexpr jint groupEnd = 101;

  // Resolves every item with the mixer's getAudiable.
  audio_PlayList(audio_Audio* mixer, java_lang_String* description);
  // A list of given sources; sequence holds stored values.
  audio_PlayList(jArray<audio_Audiable*>* items, jintArray* sequence);

  // Unloads the items a description names; its sequence is not read.
  static void unloadItems(audio_Audio* mixer, java_lang_String* description);
  // The item names of a description; with sequence non-null also its
  // sequence (stored values, unchecked).
  static jStringArray* parseDescription(java_lang_String* description, jintArray** sequence);

  // Moves to the next sequence entry and makes its item current; false when
  // the sequence has ended and loop is false.
  jboolean next(jboolean loop);

  // The position kept by the voice is the current item's position + 1; 0
  // means not started.
  jint mix(jintArray* buffer, jint from, jint position, jint attenuation, jboolean loop,
           jboolean add) override;
  // A play list does not move on while it is inaudible.
  jint skip(jint count, jint position, jboolean loop) override;

  jArray<audio_Audiable*>* items;
  jintArray* sequence;
  jint step = -1;
  audio_Audiable* current = nullptr;

private:
  void checkSequence();
  jint randomBelow(jint n);
};
