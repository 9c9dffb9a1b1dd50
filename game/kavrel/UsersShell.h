// What the profile store needs of the game shell: reading and writing the
// game part of a saved game, and the player info and cave position that a
// read leaves behind, from which the profile record is made.
#pragma once
#include "runtime/J.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;
class kavrel_PlayerInfo;

class kavrel_UsersShell : public java_lang_Interface {
  J_RECORD(kavrel_UsersShell)

public:
  // Sets the player info, hint settings and cave position from the saved
  // game (parts 0: no running level); false when the part is unreadable.
  virtual jboolean readSave(java_io_DataInputStream* in, jint parts) = 0;
  virtual void writeSave(java_io_DataOutputStream* out) = 0;
  virtual kavrel_PlayerInfo* playerInfo() = 0;
  // The current level's position in the episode.
  virtual jint mapPosition() = 0;
};
