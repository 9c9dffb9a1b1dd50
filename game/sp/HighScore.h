// A result: a profile record with a score, the level reached and the
// moment it was made. Higher scores rank first, then higher levels, then
// the earlier record.
#pragma once
#include "game/sp/User.h"

class java_io_DataInputStream;
class java_io_DataOutputStream;

class sp_HighScore : public sp_User {
  J_CLASS(sp_HighScore)

public:
  // Orders results by rank.
  static constexpr jint byRank = 0;

  sp_HighScore(java_lang_String* name, jint score, jint level);
  // Reads time, name, score and level.
  explicit sp_HighScore(java_io_DataInputStream* in);

  jboolean compare(util_Sortable* other, jint mode) override;
  virtual void write(java_io_DataOutputStream* out);

  jint score;
  jint level;
  jlong time;
};
