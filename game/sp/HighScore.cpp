/*
 * Ranks results and stores them as binary records; the stream constructor and write must keep the
 * same field order.
 */
#include "game/sp/HighScore.h"

#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "lib/java/lang/System.h"

J_DEFINE_CLASS(sp_HighScore, sp_User, nullptr)

sp_HighScore::sp_HighScore(java_lang_String* name, jint score, jint level)
    : sp_User(name), score(score), level(level), time(java_lang_System::currentTimeMillis()) {}

sp_HighScore::sp_HighScore(java_io_DataInputStream* in) : sp_User(nullptr), score(0), level(0), time(0) {
  time = in->readLong();
  name = in->readUTF();
  score = in->readInt();
  level = in->readInt();
}

// Negative modes use the profile ordering instead. True means this record goes first, and a
// complete tie, time included, also gives true.
jboolean sp_HighScore::compare(util_Sortable* other, jint mode) {
  if (mode < 0) return sp_User::compare(other, mode);
  auto* that = static_cast<sp_HighScore*>(jObjectOf(other));
  if (score != that->score) return score > that->score;
  if (level != that->level) return level > that->level;
  return time <= that->time;
}

void sp_HighScore::write(java_io_DataOutputStream* out) {
  out->writeLong(time);
  // writeUTF needs a string, so a null name is stored as an empty one.
  out->writeUTF(name != nullptr ? name : ""_j);
  out->writeInt(score);
  out->writeInt(level);
}
