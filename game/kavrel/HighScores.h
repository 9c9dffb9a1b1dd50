// The game's table of the ten best results ("HighScores", version 2).
#pragma once
#include "game/sp/HighScores.h"

class kavrel_HighScores : public sp_HighScores {
  J_CLASS(kavrel_HighScores)

public:
  static constexpr jint version = 2;
  static constexpr jint tableSize = 10;

  // Reads the table from the data directory.
  kavrel_HighScores(gui_GadgetDialog* dialog, jint listId, rt_DataDir* dataDir);

  jint getVersion() override { return version; }
  sp_HighScore* readEntry(java_io_DataInputStream* in) override;
};
