/*
 * Copies a player's result into a record and moves it to and from a stream. The three option
 * fields follow the base record, and write and the stream constructor must keep the same order:
 * style, noTimeLimit, mode.
 */
#include "game/kavrel/HighScore.h"

#include "game/kavrel/PlayerInfo.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/System.h"

J_DEFINE_CLASS(kavrel_HighScore, sp_HighScore, nullptr)

kavrel_HighScore::kavrel_HighScore(kavrel_PlayerInfo* info)
    : sp_HighScore(info->name, info->get(kavrel_PlayerInfo::score), info->get(kavrel_PlayerInfo::levels)) {
  takeOptions(info);
}

kavrel_HighScore::kavrel_HighScore(java_io_DataInputStream* in) : sp_HighScore(in) {
  style = in->readUnsignedByte();
  noTimeLimit = in->readBoolean();
  mode = in->readUnsignedByte();
}

void kavrel_HighScore::takeOptions(kavrel_PlayerInfo* info) {
  style = info->style;
  noTimeLimit = info->noTimeLimit;
  mode = info->mode;
}

// lives is left out of the stream, so a record read back has its default of -1.
void kavrel_HighScore::write(java_io_DataOutputStream* out) {
  sp_HighScore::write(out);
  out->writeByte(style);
  out->writeBoolean(noTimeLimit);
  out->writeByte(mode);
}

void kavrel_HighScore::fillFromPlayer(kavrel_PlayerInfo* info, jboolean levelStart, jint position) {
  name = info->name;
  score = info->get(kavrel_PlayerInfo::score);
  level = position;
  time = java_lang_System::currentTimeMillis();
  // With 3 lives a level start records 2, a save at another moment 3.
  lives = info->get(kavrel_PlayerInfo::lives) - (levelStart ? 1 : 0);
  takeOptions(info);
}
