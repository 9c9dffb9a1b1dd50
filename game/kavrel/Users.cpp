/*
 * Connects saved-game streams to the shell and turns what was read into a profile record.
 */
#include "game/kavrel/Users.h"

#include "game/kavrel/HighScore.h"
#include "game/kavrel/UsersShell.h"

J_DEFINE_CLASS(kavrel_Users, sp_Users, nullptr)

sp_User* kavrel_Users::readGame(java_io_DataInputStream* in) {
  // This must come first: it sets the data that playerInfo and mapPosition return.
  if (!shell->readSave(in, 0)) return nullptr;
  kavrel_PlayerInfo* info = shell->playerInfo();
  auto* record = jnew<kavrel_HighScore>(info);
  record->fillFromPlayer(info, false, shell->mapPosition());
  return record;
}

void kavrel_Users::writeGame(java_io_DataOutputStream* out) { shell->writeSave(out); }
