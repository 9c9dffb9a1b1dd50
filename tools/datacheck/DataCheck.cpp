// Checks the packed game archive at build time, so that bad data fails the
// build rather than the game: the archive opens, every entry that has a
// decoder (pictures, animation descriptors, sounds) decodes, and every level
// file (".lev") loads as a level: its settings read and its cave text is
// within the format; every bitmap font (".fmc") loads with its picture
// through the program's font class; every cave graphics file (".gfx") loads
// through the level with its sheets large enough, its particle effects
// and text styles resolved; every animation descriptor (".anm") cuts
// its sheet evenly; and every episode file ("map.<n>")
// loads as an episode whose levels are all in the archive and load with the
// episode's values behind them, a demo episode's entries each naming one of
// its demo levels; the host character's animations, the cursors and the
// cut-scenes are checked against what the game reads. The hints are loaded
// as the game loads them, every animation script read, and every level's
// trigger list checked against the concepts (ConceptCheck.h).
//
//   datacheck <scrambled archive>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "game/kavrel/Level.h"
#include "game/kavrel/Map.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "lib/util/UnexpectedException.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"
#include "platform/image/AnimDecoder.h"
#include "runtime/J.h"
#include "game/kavrel/LevelSettings.h"
#include "tools/datacheck/ConceptCheck.h"
#include "tools/datacheck/CutSceneCheck.h"
#include "tools/datacheck/FontCheck.h"
#include "tools/datacheck/GraphicsCheck.h"
#include "tools/datacheck/LayoutCheck.h"
#include "tools/datacheck/ScreensCheck.h"
#include "tools/datacheck/SoundCheck.h"

namespace {

std::string text(java_lang_String* s) { return s == nullptr ? "null" : std::string(s->toAnsi()); }

jbyteArray* readArchive(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
  jbyteArray* array = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) array->data[i] = jbyte(bytes[i]);
  return array;
}

bool isLevelFile(java_lang_String* name) { return name->toLowerCase()->endsWith(".lev"_j); }
bool isFontTable(java_lang_String* name) { return name->toLowerCase()->endsWith(".fmc"_j); }
bool isGraphicsFile(java_lang_String* name) { return name->toLowerCase()->endsWith(".gfx"_j); }
bool isAnimationDescriptor(java_lang_String* name) { return name->toLowerCase()->endsWith(".anm"_j); }

// The archive's hints, which every level's triggers must name.
kavrel_Concepts* archiveConcepts = nullptr;

// Loads a level file the way the game does, without a game around it.
void checkLevel(rt_ZipResources* set, java_lang_String* name) {
  kavrel_Level* level = jnew<kavrel_Level>(set, nullptr);
  level->rnd = jnew<kavrel_Rnd>();
  level->loadLevel(name);
  java_lang_String* faults = datacheck::triggerFaults(archiveConcepts, level->settings->concepts);
  if (faults != nullptr) {
    auto* message = jnew<java_lang_StringBuffer>()->append("concepts: ")->append(faults);
    jThrow(jnew<java_io_IOException>(message->toString()));
  }
}

// "map." and digits after the last '/'.
bool isEpisodeFile(java_lang_String* name) {
  java_lang_String* base = name->toLowerCase()->substring(name->lastIndexOf('/') + 1);
  if (!base->startsWith("map."_j) || base->count == 4) return false;
  for (jint i = 4; i < base->count; i++)
    if (base->chars[i] < '0' || base->chars[i] > '9') return false;
  return true;
}

[[noreturn]] void episodeFault(java_lang_String* key, const char* what) {
  java_lang_StringBuffer* message = jnew<java_lang_StringBuffer>()->append(key)->append(": ")->append(what);
  jThrow(jnew<java_io_IOException>(message->toString()));
}

// The game looks up only the demo entries of its levels 1 to count - 1, so
// any other "demo.<n>" is a recording that would never play: a level left
// out of the list or a number written wrong. An entry with nothing before
// its comma puts the level's keys under an empty prefix.
void checkDemoEntries(rt_ZipResources* set, java_lang_String* name, jint levelCount) {
  auto* episode = jnew<rt_FileParameters>(set, name);
  java_util_Enumeration* keys = episode->keys();
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    if (!key->startsWith("demo."_j)) continue;
    java_lang_String* number = key->substring(5);
    jint n = -1;
    if (number->count > 0 && number->count <= 3) {
      n = 0;
      for (jint i = 0; i < number->count && n >= 0; i++)
        n = number->chars[i] >= '0' && number->chars[i] <= '9' ? n * 10 + (number->chars[i] - '0') : -1;
    }
    if (n < 1 || n >= levelCount) episodeFault(key, "the entry names no demo level of the episode");
    java_lang_String* entry = episode->get(key);
    jint comma = entry == nullptr ? -1 : entry->indexOf(',');
    if (comma >= 0 && entry->substring(0, comma)->trim()->count == 0)
      episodeFault(key, "the entry has no key prefix before its ','");
  }
}

// Loads an episode the way the game does, then each of its levels with the
// episode behind it (a demo level under its prefix).
void checkEpisode(rt_ZipResources* set, java_lang_String* name) {
  auto* info = jnew<kavrel_PlayerInfo>();
  kavrel_Level* level = jnew<kavrel_Level>(set, info);
  kavrel_Map* map = jnew<kavrel_Map>(set, info, level);
  level->rnd = map->rnd = jnew<kavrel_Rnd>();
  level->map = map;
  map->loadEpisode(name);
  for (jint i = 0; i < map->levelCount(); i++) {
    map->current = i;
    map->demo = map->demoView != nullptr && i > 0;
    java_lang_String* file = map->levelAt();
    java_lang_StringBuffer* which = jnew<java_lang_StringBuffer>()->append("level ")->append(i)->append(" (");
    which->append(file)->append(")");
    if (set->getResource(file) == nullptr) {
      which->append(" is not in the archive");
      jThrow(jnew<java_io_IOException>(which->toString()));
    }
    try {
      level->loadLevel(file);
    } catch (java_lang_Throwable* t) {
      which->append(": ")->append(t->toString());
      jThrow(jnew<java_io_IOException>(which->toString()));
    }
  }
  if (map->demoView != nullptr) checkDemoEntries(set, name, map->levelCount());
}

// Decodes one entry; answers false after reporting a failure.
bool checkEntry(rt_ZipResources* set, rt_Resource* entry) {
  if (entry->isAlias()) return true;
  try {
    set->get(entry->name);
    if (isLevelFile(entry->name)) checkLevel(set, entry->name);
    if (isFontTable(entry->name)) checkFontTable(set, entry->name);
    if (isGraphicsFile(entry->name)) checkGraphicsFile(set, entry->name);
    if (isAnimationDescriptor(entry->name)) checkAnimationDescriptor(set, entry->name);
    if (isEpisodeFile(entry->name)) checkEpisode(set, entry->name);
    return true;
  } catch (java_lang_Throwable* t) {
    fprintf(stderr, "datacheck: %s: %s\n", text(entry->name).c_str(), text(t->toString()).c_str());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  jStartRuntime(argc, argv);
  if (argc != 2) {
    fprintf(stderr, "usage: datacheck <archive>\n");
    return 2;
  }
  jbyteArray* bytes = readArchive(argv[1]);
  if (bytes == nullptr) {
    fprintf(stderr, "datacheck: cannot read %s\n", argv[1]);
    return 1;
  }
  rt_ZipResources* set;
  try {
    set = rt_ZipResources::fromScrambledArchive(bytes);
  } catch (java_lang_Throwable* t) {
    fprintf(stderr, "datacheck: the archive does not open: %s\n", text(t->toString()).c_str());
    return 1;
  }
  rt_image_AnimDecoder::registerWith(set);
  jnew<audio_Audio>(set);  // registers the sound decoders; the mixer stays closed
  printf("datacheck: %s: %d bytes\n", argv[1], bytes->length);
  int failures = 0, checked = 0;
  archiveConcepts = datacheck::loadConcepts(set, failures);
  java_util_Enumeration* names = set->entries->keys();
  while (names->hasMoreElements()) {
    auto* entry = static_cast<rt_Resource*>(set->entries->get(names->nextElement()));
    if (!checkEntry(set, entry)) failures++;
    checked++;
  }
  if (!checkGameLayout(set)) failures++;
  failures += checkCutScenesHostAndCursor(set);
  failures += datacheck::checkScreens(set);
  // The sounds are measured as well, and the sound sets resolved.
  int soundFaults = datacheck::checkSounds(set);
  if (failures > 0) fprintf(stderr, "datacheck: %d of %d entries are bad\n", failures, checked);
  if (soundFaults > 0) fprintf(stderr, "datacheck: %d faults in the sounds\n", soundFaults);
  if (failures > 0 || soundFaults > 0) return 1;
  return 0;
}
