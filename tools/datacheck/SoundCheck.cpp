/*
 * Checks the sounds of an archive in two passes. The first goes through the entries: those under
 * "fx/" have their raw header read, are then decoded and measured for peak and loudness and, if
 * they are looping music, for a smooth seam, while the names of the ".snd" sets are put aside. The
 * second takes each set twice, definition by definition through the mixer and then through the
 * game's own loader. One mixer and one fault counter serve both passes, and a reported fault does
 * not keep the other sounds from being checked.
 */
#include "tools/datacheck/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/PlayList.h"
#include "audio/sample/PCM16SampleData.h"
#include "game/kavrel/Sounds.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"
#include "runtime/J.h"

namespace datacheck {

namespace {

// The game's sound names; "diamondGet" holds eight definitions.
const char* const soundNames[] = {
    "background",    "countdown",     "start",         "exitOpen",      "completed",     "heavyFall",
    "easyFall",      "lightFall",     "heavyStopSoft", "easyStopSoft",  "lightStopSoft", "heavyStopHard",
    "easyStopHard",  "lightStopHard", "heavyRollSoft", "easyRollSoft",  "lightRollSoft", "heavyRollHard",
    "easyRollHard",  "lightRollHard", "itemSlideSoft", "itemSlideHard", "diamond",       "amoeba",
    "closer",        "diamonds",      "amoebas",       "denemies",      "eenemies",      "xfloor",
    "boom",          "detonator",     "warp",          "playerLeft",    "playerUp",      "playerDown",
    "player",        "playerDig",     "playerPush",    "bonus",         "bdiamondGet",   "extralifeGet",
    "extratimeGet",  "doubleptsGet",  "reversectlGet", "freezeeGet",    "itemGet",       "itemPut",
    "bombDrop",      "hammer",        "kick",          "playerDie",     "playerKill",    "diamondGet"};
constexpr int streakSlots = 8;

std::string text(java_lang_String* s) { return s == nullptr ? "null" : std::string(s->toAnsi()); }
java_lang_String* jtext(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

bool endsWith(const std::string& s, const char* suffix) {
  size_t n = strlen(suffix);
  // The length is tested first, since the unsigned s.size() - n would wrap for a name shorter than
  // the suffix.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

struct Faults {
  int count = 0;
  void report(const std::string& name, const std::string& why) {
    fprintf(stderr, "datacheck: %s: %s\n", name.c_str(), why.c_str());
    count++;
  }
};

// Reads a little-endian number from its highest byte down: the bytes 22 56 (hex) give 0x5622 =
// 22050. The cast keeps a byte of 0x80 or more from spreading its sign over the bytes above. The
// caller must see that at + bytes stays within the data.
uint32_t le(const jbyteArray* d, jint at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; i--) v = v << 8 | uint8_t(d->data[at + i]);
  return v;
}

// ---- the file's own header -------------------------------------------------

void checkWavHeader(const rt_Resource* e, const std::string& name, Faults& faults) {
  // The fields are read at the fixed places of the plain 44-byte header, with the format chunk
  // straight after the RIFF header. This test covers those reads, the last of which ends at byte
  // 36.
  if (e->length < 44) return faults.report(name, "too short for a WAV header");
  jint at = e->offset;
  if (le(e->data, at + 20, 2) != 1) faults.report(name, "not 16-bit PCM");
  if (le(e->data, at + 22, 2) != 1) faults.report(name, "not mono");
  if (le(e->data, at + 24, 4) != 22050) faults.report(name, "not 22050 Hz");
  if (le(e->data, at + 34, 2) != 16) faults.report(name, "not 16 bits a sample");
}

// The identification header: "\1vorbis", version, channels, rate.
void checkVorbisHeader(const rt_Resource* e, const std::string& name, Faults& faults) {
  static const char tag[] = "\001vorbis";
  // An Ogg page header of varying length comes before the packet, so it is searched for near the
  // start. The limit at + 16 keeps the farthest read, the rate in bytes 12 to 15, inside the
  // entry.
  jint end = e->offset + std::min<jint>(e->length, 200);
  for (jint at = e->offset; at + 16 <= end; at++) {
    if (memcmp(&e->data->data[at], tag, 7) != 0) continue;
    if (uint8_t(e->data->data[at + 11]) != 1) faults.report(name, "not mono");
    if (le(e->data, at + 12, 4) != 22050) faults.report(name, "not 22050 Hz");
    return;
  }
  faults.report(name, "no Vorbis identification header");
}

// ---- what the samples measure ----------------------------------------------

double dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32767.0); }

// A loop's windows run on over its end, as it plays.
double loudestWindowRms(const jshortArray* s, bool loop) {
  // 2205 samples are a tenth of a second at 22050 Hz; a shorter sound is measured as a single
  // window.
  size_t n = size_t(s->length), window = std::min<size_t>(n, 2205);
  if (window == 0) return 0.0;
  // Played once, a sound of 10000 samples has 7796 windows, the last ending on its last sample. As
  // a loop it has 10000, one from each sample.
  size_t last = loop ? n : n - window + 1;
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < window; i++) sum += double(s->data[i]) * s->data[i];
  for (size_t i = 0; i < last; i++) {
    best = std::max(best, sum);
    // Moves the window on by one sample without summing it again. The squares are whole numbers
    // and their sum stays far below 2^53, so the double is exact and does not drift. For a sound
    // that does not loop, % n also keeps the last step, whose sum is not used, inside the array.
    double out = s->data[i], in = s->data[(i + window) % n];
    sum += in * in - out * out;
  }
  return std::sqrt(std::max(best, 0.0) / double(window));
}

// An intro shares its loop's level (it must run on into it), so only its
// peak is its own: a quiet opening is the music's to choose.
void checkLevel(const jshortArray* s, const std::string& name, bool loop, Faults& faults) {
  int peak = 0;
  // Widened to int before abs, as -32768 has no positive counterpart in 16 bits; it counts as
  // 32768.
  for (jint i = 0; i < s->length; i++) peak = std::max(peak, std::abs(int(s->data[i])));
  char why[120];
  if (dbfs(peak) > peakCeiling) {
    snprintf(why, sizeof why, "peak %.2f dBFS is above %.1f dBFS", dbfs(peak), peakCeiling);
    faults.report(name, why);
  }
  if (endsWith(name, "-intro.ogg")) return;
  double rms = dbfs(loudestWindowRms(s, loop));
  if (rms < loudnessLow || rms > loudnessHigh) {
    snprintf(why, sizeof why, "loudness %.1f dBFS is outside %.0f .. %.0f dBFS", rms, loudnessLow, loudnessHigh);
    faults.report(name, why);
  }
}

// Where the end of one sound runs into the start of the next (the same
// one, for a loop), against the motion of the wave on both sides.
void checkJoin(const jshortArray* end, const jshortArray* start, const std::string& name, Faults& faults) {
  jint n = end->length;
  if (n < 64 || start->length < 64) return faults.report(name, "too short for a loop");
  // The largest of 31 steps between neighbouring samples on each side shows how fast the wave
  // moves there, so a loud or bright sound may have a larger seam. With a largest step of 300 a
  // jump of 364 passes and 365 is reported.
  int largest = 0;
  for (jint i = 1; i < 32; i++) {
    largest = std::max(largest, std::abs(start->data[i] - start->data[i - 1]));
    largest = std::max(largest, std::abs(end->data[n - i] - end->data[n - i - 1]));
  }
  int seam = std::abs(start->data[0] - end->data[n - 1]);
  if (seam > largest + 64) {
    char why[120];
    snprintf(why, sizeof why, "the loop jumps by %d at its seam (steps near it reach %d)", seam, largest);
    faults.report(name, why);
  }
}

void checkSeam(const jshortArray* s, const std::string& name, Faults& faults) { checkJoin(s, s, name, faults); }

// ---- sound sets --------------------------------------------------------------

bool isLoopingKind(jint kind) { return kind == -1 || kind > 0; }

// Null means that the source is not plain samples, as with a play list; it is not a fault in
// itself.
jshortArray* samplesOf(audio_Audiable* source) {
  if (!jInstanceOf(source, &audio_sample_PCM16SampleData::classRecord)) return nullptr;
  return static_cast<audio_sample_PCM16SampleData*>(source)->samples;
}

// The items a looping play list plays, in order, for twice its sequence;
// empty when chance decides (a random item or a group).
std::vector<jint> playOrder(const audio_PlayList* list) {
  const jintArray* sequence = list->sequence;
  std::vector<jint> order;
  // step moves on before each read and starts over after the last entry. An entry v of -2 or less
  // moves it by v + 1: {0, 1, 2, -3} goes from step 3 back to step 1 and gives 0, 1, 2, 1, 2, 1,
  // 2, 1. Twice the length carries a plain sequence past its end, so the join from the last item
  // to the first is included.
  for (jint n = 0, step = -1; n < 2 * sequence->length; n++) {
    if (++step >= sequence->length) step = 0;
    jint v = sequence->data[step];
    if (v <= -2) {
      step += v + 1;
      if (step < 0) return {};
      v = sequence->data[step];
    }
    // An entry of -1, an index past the items, or a jump that lands on another negative entry
    // leaves no fixed order.
    if (v < 0 || v >= list->items->length) return {};
    order.push_back(v);
  }
  return order;
}

// A looping play list must run on from each item into the next it plays;
// when chance picks the next, every item must loop on itself.
void checkLoopSource(audio_Audiable* source, const std::string& name, Faults& faults) {
  if (jshortArray* samples = samplesOf(source)) return checkSeam(samples, name, faults);
  if (!jInstanceOf(source, &audio_PlayList::classRecord)) return;
  auto* list = static_cast<audio_PlayList*>(source);
  std::vector<jint> order = playOrder(list);
  // Each item goes through this function again, so a play list inside a play list is followed too.
  if (order.empty()) {
    for (audio_Audiable* item : *list->items) checkLoopSource(item, name, faults);
    return;
  }
  // The order has at least two entries here, {0} giving 0, 0, so a lone item is joined to itself.
  // The messages number the items from 1.
  for (size_t i = 0; i + 1 < order.size(); i++) {
    jshortArray* end = samplesOf(list->items->data[order[i]]);
    jshortArray* start = samplesOf(list->items->data[order[i + 1]]);
    if (end != nullptr && start != nullptr)
      checkJoin(end, start, name + " item " + std::to_string(order[i] + 1) + " into " + std::to_string(order[i + 1] + 1),
                faults);
  }
}

// One definition: the kind, ',' and the sound, as the game reads it.
void checkDefinition(audio_Audio* mixer, gui_InitStringTokenizer* definition, const std::string& where,
                     Faults& faults) {
  // The ',' applies to this one definition. It is popped before the first return, because the
  // caller goes on with the same tokenizer and needs it to split at ';' again.
  definition->pushSeparator(u',');
  jint kind = definition->nextInt(0);
  java_lang_String* sound = definition->restOfElement(false);
  definition->popSeparator();
  if (sound == nullptr || sound->length() == 0) return faults.report(where, "no sound named");
  try {
    audio_Audiable* source = mixer->getAudiable(sound);
    if (isLoopingKind(kind)) checkLoopSource(source, where + " (" + text(sound) + ")", faults);
  } catch (java_lang_Throwable* t) {
    faults.report(where, text(sound) + " does not resolve: " + text(t->toString()));
  }
}

void checkSoundSet(rt_ZipResources* set, audio_Audio* mixer, java_lang_String* file, Faults& faults) {
  std::string name = text(file);
  rt_FileParameters* definitions = jnew<rt_FileParameters>(set, file);
  gui_InitStringTokenizer* definition = jnew<gui_InitStringTokenizer>();
  for (const char* key : soundNames) {
    java_lang_String* value = definitions->get(jtext(key));
    std::string where = name + ": " + key;
    if (value == nullptr || value->length() == 0) {
      faults.report(where, "has no sound");
      continue;
    }
    definition->reset(value, ';');
    // If "diamondGet" has five definitions, there is one fault, "holds 5 of 8 definitions", and
    // the loop stops, as the empty places after it would only repeat it.
    int copies = strcmp(key, "diamondGet") == 0 ? streakSlots : 1;
    for (int i = 0; i < copies; i++) {
      if (!definition->hasMoreTokens()) {
        faults.report(where, "holds " + std::to_string(i) + " of " + std::to_string(copies) + " definitions");
        break;
      }
      checkDefinition(mixer, definition, copies > 1 ? where + " " + std::to_string(i + 1) : where, faults);
    }
  }
}

// The set as the game itself loads it: every one of its slots has a sound.
void checkAsTheGameLoads(rt_ZipResources* set, audio_Audio* mixer, java_lang_String* file, Faults& faults) {
  // checkSoundSet goes by the names in soundNames; this asks the loaded object slot by slot, so a
  // slot that the list does not cover is noticed as well.
  kavrel_Sounds* sounds = jnew<kavrel_Sounds>();
  sounds->mixer = mixer;
  sounds->load(set, file);
  for (jint slot = 0; slot < kavrel_Sounds::slotCount; slot++)
    if (sounds->sound(slot)->effect == nullptr)
      faults.report(text(file), "slot " + std::to_string(slot) + " is silent as the game loads the set");
}

void checkSoundFile(rt_ZipResources* set, rt_Resource* entry, const std::string& name, Faults& faults) {
  // A wrong header field is reported but does not stop the decoding, so faults in level or seam
  // show in the same run.
  if (endsWith(name, ".wav")) checkWavHeader(entry, name, faults);
  else if (endsWith(name, ".ogg")) checkVorbisHeader(entry, name, faults);
  else return faults.report(name, "neither WAV nor Ogg Vorbis");
  try {
    java_lang_Object* decoded = set->get(entry->name);
    if (!jInstanceOf(decoded, &audio_sample_PCM16SampleData::classRecord)) return faults.report(name, "not a sound");
    jshortArray* samples = static_cast<audio_sample_PCM16SampleData*>(decoded)->samples;
    if (samples->length == 0) return faults.report(name, "no samples");
    // Other sounds are measured as played once here; their seam is judged only when a sound set
    // uses them with a looping kind.
    bool loop = name.rfind("fx/music/", 0) == 0 && !endsWith(name, "-intro.ogg");
    checkLevel(samples, name, loop, faults);
    if (loop) checkSeam(samples, name, faults);
  } catch (java_lang_Throwable* t) {
    faults.report(name, text(t->toString()));
  }
}

}  // namespace

int checkSounds(rt_ZipResources* set) {
  audio_Audio* mixer = jnew<audio_Audio>(set);
  Faults faults;
  long soundBytes = 0;
  int soundCount = 0, soundSets = 0;
  std::vector<java_lang_String*> sets;
  java_util_Enumeration* names = set->entries->keys();
  while (names->hasMoreElements()) {
    auto* entry = static_cast<rt_Resource*>(set->entries->get(names->nextElement()));
    if (entry->isAlias()) continue;
    std::string name = text(entry->name);
    // The prefix decides first: whatever lies under "fx/" has to be a sound, so a ".snd" there is
    // reported and not read as a set.
    if (name.rfind("fx/", 0) == 0) {
      checkSoundFile(set, entry, name, faults);
      soundBytes += entry->length;
      soundCount++;
    } else if (endsWith(name, ".snd")) {
      sets.push_back(entry->name);
    }
  }
  for (java_lang_String* file : sets) {
    checkSoundSet(set, mixer, file, faults);
    checkAsTheGameLoads(set, mixer, file, faults);
    soundSets++;
  }
  printf("datacheck: %d sounds, %ld bytes; %d sound sets\n", soundCount, soundBytes, soundSets);
  return faults.count;
}

}  // namespace datacheck
