// The game's result and profile record: the lives left (-1 in the table of
// results), the graphics style, whether the time limit was off and the
// game mode (1 normal, 2 expert, 3 date mode).
#pragma once
#include "game/sp/HighScore.h"

class kavrel_PlayerInfo;

class kavrel_HighScore : public sp_HighScore {
  J_CLASS(kavrel_HighScore)

public:
  // The result of a game: levels completed as the level, no lives.
  explicit kavrel_HighScore(kavrel_PlayerInfo* info);
  explicit kavrel_HighScore(java_io_DataInputStream* in);

  void write(java_io_DataOutputStream* out) override;
  // The profile record of a saved game: as the result, but with the lives
  // (one less at a level start, which the save is made for) and the cave's
  // position in the episode as the level.
  void fillFromPlayer(kavrel_PlayerInfo* info, jboolean levelStart, jint position);

  jint lives = -1;
  jint style = 0;
  jboolean noTimeLimit = false;
  jint mode = 1;

private:
  void takeOptions(kavrel_PlayerInfo* info);
};
