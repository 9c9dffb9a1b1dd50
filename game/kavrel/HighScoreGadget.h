// The game's row of the high-score and profile lists: the framework's
// columns, marks for a game without time limit (child 8) and for expert
// or date mode (9), the style's picture (7, by its state) and, for a
// profile, the lives left (6) and the name of the level reached (5).
#pragma once
#include "game/sp/HighScoreGadget.h"

class kavrel_HighScoreGadget : public sp_HighScoreGadget {
  J_CLASS(kavrel_HighScoreGadget)

public:
  static constexpr jint levelNameLabel = 5, livesLabel = 6, stylePicture = 7, zenMark = 8, modeMark = 9;

  using sp_HighScoreGadget::sp_HighScoreGadget;

  void setData(java_lang_Object* item) override;
  // The row's look follows its state; the style picture keeps its own.
  void setState(jint newState) override;
};
