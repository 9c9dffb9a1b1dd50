// The profile store's view of the game: it reads and writes the game part
// of a saved game through the shell and looks at the player info and the
// cave position a read leaves behind. A separate object, so that the game
// keeps its own playerInfo field and the store its narrow interface.
#pragma once
#include "game/kavrel/UsersShell.h"

class kavrel_Game;

class kavrel_GameUsersShell : public java_lang_Object, public kavrel_UsersShell {
  J_CLASS(kavrel_GameUsersShell)
  J_IMPLEMENTS()

public:
  explicit kavrel_GameUsersShell(kavrel_Game* game) : game(game) {}

  J_CAST_TO_INTERFACE(java_lang_Object, kavrel_UsersShell)
  jboolean readSave(java_io_DataInputStream* in, jint parts) override;
  void writeSave(java_io_DataOutputStream* out) override;
  kavrel_PlayerInfo* playerInfo() override;
  jint mapPosition() override;

  kavrel_Game* game;
};
