#include "game/kavrel/Map.h"

#include <algorithm>
#include <bit>

#include "game/kavrel/Level.h"
#include "game/kavrel/PlayerInfo.h"
#include "game/kavrel/Rnd.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(kavrel_Map, kavrel_GameComponent, nullptr)

java_lang_String* kavrel_Map::demoLevelsKey() { return "DemoLevels"_j; }

kavrel_Map::kavrel_Map(rt_Resources* resources, kavrel_PlayerInfo* playerInfo, kavrel_Level* level)
    : resources(resources),
      playerInfo(playerInfo),
      level(level),
      episodeFile(nullptr),
      gemCounts(nullptr),
      defaultEpisode(nullptr),
      episodeNumber(0),
      episode(nullptr),
      parameters(nullptr),
      demoView(nullptr),
      levels(nullptr),
      current(0),
      levelPath("-"_j),
      land(false),
      demo(false),
      progressLength(0),
      states(nullptr) {}

// ---- choosing the episode ---------------------------------------------------

void kavrel_Map::select(jint n) {
  episodeNumber = n;
  java_lang_StringBuffer* key = jnew<java_lang_StringBuffer>()->append("map.")->append(n);
  java_lang_String* file = gameParameter(key->toString());
  loadEpisode(file == nullptr || file->count == 0 ? defaultEpisode : file);
}

void kavrel_Map::loadEpisode(java_lang_String* file) {
  if (file == nullptr || file->count == 0) jThrow(jnew<java_io_IOException>("no episode file is named"_j));
  if (!demo) {
    current = 0;
    progressLength = 0;
  }
  // The episode loaded already keeps its state: after a demo the shell
  // selects the demo episode again to show its backdrop (level 0) behind
  // the menu; the next demo is chosen when the episode is read anew.
  if (file->equals(episodeFile)) return;
  readEpisodeFile(file);
}

// Another episode starts at its beginning, also when it replaces a demo
// that was running (a position in the demo means nothing in it). A file
// that fails to load leaves no episode behind: not the old one (its levels
// are gone) and not a half-read new one.
void kavrel_Map::readEpisodeFile(java_lang_String* file) {
  episodeFile = file;
  current = 0;
  progressLength = 0;
  try {
    levels = nullptr;
    states = nullptr;
    gemCounts = nullptr;
    demoView = nullptr;
    land = demo = false;
    episode = jnew<rt_FileParameters>(resources, file);
    parameters = episode;
    levelPath = episode->get("levelPath"_j, "-"_j);
    readLevelList();
    land = "land"_j->equals(episode->get("type"_j));
    if (land) {
      states = jNewArray<jbyte>(levels->length);
      readSuperGems();
      return;
    }
    if (playerInfo != nullptr) playerInfo->style = 0;
    if (!isDemoEpisode()) return;
    checkDemoEntries();
    demoView = jnew<rt_DefaultPrefixParameters>(episode, nullptr);
    parameters = demoView;
    chooseDemoLevel();
  } catch (java_lang_Throwable* fault) {
    episodeFile = nullptr;
    levels = nullptr;
    episode = nullptr;
    parameters = nullptr;
    land = demo = false;
    fault->throwSelf();
  }
}

// A demo episode of one level is played as a plain one.
jboolean kavrel_Map::isDemoEpisode() {
  return episode != nullptr && levels != nullptr && levels->length > 1 && "demo"_j->equals(episode->get("type"_j));
}

// Level 0 is the episode's backdrop; the demos are levels 1 to n - 1, one
// bit each in the user property. Each load shows one not shown yet, drawn
// at random, and when all have been shown the round starts again (without
// the one just shown, which stays marked).
void kavrel_Map::chooseDemoLevel() {
  jint demos = levels->length - 1;
  uint32_t all = demos == 32 ? 0xFFFFFFFFu : (uint32_t(1) << demos) - 1;
  rt_Parameters* properties = userProperties();
  uint32_t shown = uint32_t(properties == nullptr ? 0 : properties->getInt(demoLevelsKey(), 0)) & all;
  if (shown == all) shown = 0;
  jint left = demos - std::popcount(shown);
  jint g = left < 2 ? 0 : rnd->nextInt(left);
  jint bit = 0;
  for (;; bit++) {
    if ((shown >> bit & 1) != 0) continue;
    if (g-- == 0) break;
  }
  current = bit + 1;
  demo = true;
  uint32_t nowShown = shown | uint32_t(1) << bit;
  if (nowShown == all) nowShown = uint32_t(1) << bit;
  if (properties != nullptr) properties->setInt(demoLevelsKey(), jint(nowShown));
  jint style = rnd->nextInt(2);
  if (playerInfo != nullptr) playerInfo->style = style;
  demoView->prefix = nullptr;
}

// ---- the level to play ------------------------------------------------------

java_lang_String* kavrel_Map::levelAt() {
  if (current < 0 || current >= levelCount()) return nullptr;
  if (land) {
    for (jint i = progressLength; i <= current; i++) states->data[i] = notDone;
    progressLength = current + 1;
  }
  if (demo) useDemoEntry();
  return levels->data[current];
}

// The entry "demo." + position: the level's settings are looked up under its
// prefix first, and its input drives the player.
void kavrel_Map::useDemoEntry() {
  java_lang_StringBuffer* key = jnew<java_lang_StringBuffer>()->append("demo.")->append(current);
  java_lang_String* entry = episode->get(key->toString());
  java_lang_String* prefix = demoPrefixOf(entry);
  demoView->prefix = prefix == nullptr || prefix->count == 0 ? nullptr : prefix;
  startDemoInput(demoInputOf(entry));
}

java_lang_String* kavrel_Map::demoPrefixOf(java_lang_String* entry) {
  if (entry == nullptr) return nullptr;
  jint comma = entry->indexOf(',');
  return (comma < 0 ? entry : entry->substring(0, comma))->trim();
}

java_lang_String* kavrel_Map::demoInputOf(java_lang_String* entry) {
  jint comma = entry == nullptr ? -1 : entry->indexOf(',');
  return comma < 0 ? nullptr : entry->substring(comma + 1)->trim();
}

// ---- names ------------------------------------------------------------------

java_lang_String* kavrel_Map::displayName(java_lang_String* levelFile) {
  java_lang_String* shown = titleText(levelFile);
  return shown != nullptr ? shown : stemOf(levelFile, levelPath->equals("-"_j) ? ""_j : levelPath);
}

java_lang_String* kavrel_Map::titleText(java_lang_String* levelFile) {
  java_lang_String* stem = stemOf(levelFile, levelPath->equals("-"_j) ? ""_j : levelPath);
  return text(jnew<java_lang_StringBuffer>()->append("level.")->append(stem)->toString());
}

// "kavrel/levels/[07] The Pit.lev" -> "07": no folder, no extension, and of
// a name with a part in square brackets only that part.
java_lang_String* kavrel_Map::stemOf(java_lang_String* levelFile, java_lang_String* path) {
  java_lang_String* name = levelFile;
  jint slash = name->lastIndexOf('/');
  jint dot = name->lastIndexOf('.');
  if (dot > slash) name = name->substring(0, dot);
  if (path->count > 0 && name->startsWith(path))
    name = name->substring(path->count);
  else
    name = name->substring(slash + 1);
  jint open = name->indexOf('[');
  jint close = name->lastIndexOf(']');
  if (open >= 0 && close > open) name = name->substring(open + 1, close);
  return name;
}

// ---- the end of a level -----------------------------------------------------

jint kavrel_Map::levelDone() {
  if (demo) {
    current = 0;
    demo = false;
    demoView->prefix = nullptr;
    reseedFromClock();
    return demoDone;
  }
  if (playerInfo->get(kavrel_PlayerInfo::lives) <= 0) {
    if (saveGame()) setPendingHint(wasHintShown("restart"_j) ? "restart!"_j : "restart?"_j);
    return gameOver;
  }
  if (level->done < 0) {
    if (land && current >= 0 && current < levelCount() && states->data[current] == notDone) setState(current, skipped);
  } else {
    playerInfo->increment(kavrel_PlayerInfo::levels);
    if (land) setState(current, completed);
  }
  current++;
  jint result = nextLevel;
  if (current >= levelCount()) {
    playerInfo->set(kavrel_PlayerInfo::superGems, gemsBeforeLevel());
    result = episodeDone;
  }
  saveGame();
  return result;
}

void kavrel_Map::setState(jint index, jint state) {
  if (index >= 0 && index < levelCount()) states->data[index] = jbyte(state);
}

jint kavrel_Map::gemsBeforeLevel() {
  if (!land || gemCounts == nullptr || current < 0 || current >= gemCounts->length) return 0;
  return gemCounts->data[current];
}

// Resuming reads the profile's saved game, which sets the position, the
// progress and (for a game cut short) the running level.
void kavrel_Map::newGame() {
  level->pendingState = nullptr;
  if (land) {
    jint choice = startChoice();
    if (choice >= 100 && choice <= 199) {
      restartCutScene();
    } else if (loadSavedGame()) {
      if (!continuing()) showHint(playerInfo->get(kavrel_PlayerInfo::lives) > 0 ? "resume"_j : "restart"_j);
      current = levelListSelection();
      if (current < 0) current = 0;
    } else {
      progressLength = 0;
      current = 0;
    }
  }
  playerInfo->newGame();
}

// ---- the map part of a saved game ---------------------------------------------

void kavrel_Map::save(java_io_DataOutputStream* out) {
  out->writeByte(current);
  out->writeByte(progressLength);
  for (jint i = 0; i < progressLength; i++) out->writeByte(states->data[i]);
}

// The stream goes on with the rest of the saved game, so every state byte
// is read; of a record longer than the episode (saved before the episode
// lost levels) only the episode's part is kept.
void kavrel_Map::read(java_io_DataInputStream* in) {
  current = in->readUnsignedByte();
  jint count = in->readUnsignedByte();
  jint kept = states == nullptr ? 0 : std::min(count, states->length);
  for (jint i = 0; i < count; i++) {
    jbyte state = in->readByte();
    if (i < kept) states->data[i] = state;
  }
  progressLength = kept;
}
