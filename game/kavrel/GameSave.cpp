// The game part of a saved game (the profile's file around it is the
// profiles'): version byte 7, the two hint settings, the player's
// statistics, the episode's level states, the hints seen and, for a full
// save in a live level, the running level itself.
#include "game/kavrel/Game.h"
#include "game/kavrel/PlayerInfo.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"

jboolean kavrel_Game::saveGame(jint kind) {
  if ((state & 7) == 0 || !isLandEpisode() || playerInfo->get(kavrel_PlayerInfo::levels) <= 0) return false;
  saveKind = kind;
  storeProfile(kind);
  if (hintPending("resume"_j)) pendingHint = "resume"_j;
  return true;
}

void kavrel_Game::writeSave(java_io_DataOutputStream* out) {
  out->writeByte(saveVersion);
  out->writeByte(hintLevel());
  out->writeByte(hintBubbles() ? 1 : -1);
  playerInfo->save(out, saveKind == 1);
  writeMapPart(out);
  writeHintsShown(out);
  // A lost or finished level is not kept: continuing it would end it again
  // at once (and count it as done).
  jboolean withLevel = saveKind == 0 && ((playerInCave() && playerAlive()) || levelExitOpenAndRunning());
  out->writeBoolean(withLevel);
  if (withLevel) writeRunningLevel(out);
}

// parts: bit 0 the statistics, bit 1 the episode's levels, bit 2 the hints
// and the running level.
jboolean kavrel_Game::readSave(java_io_DataInputStream* in, jint parts) {
  if (in->readByte() != saveVersion) return false;
  jint level = in->readByte();
  jboolean bubbles = in->readByte() == 1;
  setHints(level, bubbles);
  playerInfo->read(in, (parts & 1) != 0);
  if ((parts & 2) == 0) {
    readMapPart(in, false);
    return true;
  }
  readMapPart(in, true);
  if ((parts & 4) != 0) {
    readHintsShown(in);
    if (in->readBoolean()) resumeRunningLevel(in);
  }
  return true;
}

jboolean kavrel_Game::loadSave(jint parts) {
  java_io_DataInputStream* data = selectedGameData();
  return data != nullptr && readSave(data, parts);
}
