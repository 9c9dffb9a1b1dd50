/*
 * Passes each call straight to the game it was built with and keeps no copy, so a read through the
 * shell changes the game's live state.
 */
#include "game/kavrel/GameUsersShell.h"

#include "game/kavrel/Game.h"

J_DEFINE_CLASS_IMPLEMENTING(kavrel_GameUsersShell, java_lang_Object, kavrel_UsersShell, nullptr)

jboolean kavrel_GameUsersShell::readSave(java_io_DataInputStream* in, jint parts) {
  return game->readSave(in, parts);
}

void kavrel_GameUsersShell::writeSave(java_io_DataOutputStream* out) { game->writeSave(out); }

kavrel_PlayerInfo* kavrel_GameUsersShell::playerInfo() { return game->playerInfo; }

jint kavrel_GameUsersShell::mapPosition() { return game->mapPosition(); }
