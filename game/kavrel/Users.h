// The game's profile store: a saved game's bytes are the shell's game
// part, and its record is a kavrel_HighScore made from the player info the
// read leaves behind.
#pragma once
#include "game/sp/Users.h"

class kavrel_UsersShell;

class kavrel_Users : public sp_Users {
  J_CLASS(kavrel_Users)

public:
  kavrel_Users(gui_GadgetDialog* dialog, jint listId, rt_Parameters* registry, rt_DataDir* dataDir,
               kavrel_UsersShell* shell)
      : sp_Users(dialog, listId, registry, dataDir), shell(shell) {}

  sp_User* readGame(java_io_DataInputStream* in) override;
  void writeGame(java_io_DataOutputStream* out) override;

  kavrel_UsersShell* shell;
};
