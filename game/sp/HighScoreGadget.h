// The framework's row of a high-score or profile list: the name (child 2),
// the score (3) and the level (4) of its record.
#pragma once
#include "gui/control/ListElement.h"

class sp_HighScore;

class sp_HighScoreGadget : public gui_control_ListElement {
  J_CLASS(sp_HighScoreGadget)

public:
  static constexpr jint nameLabel = 2, scoreLabel = 3, levelLabel = 4;

  using gui_control_ListElement::gui_control_ListElement;

  void setData(java_lang_Object* item) override;

  sp_HighScore* entry = nullptr;
  // The game's own columns are filled too (a profile's).
  jboolean extended = false;

protected:
  void setChildText(jint childId, java_lang_String* text);
  void setChildVisible(jint childId, jboolean on);
};
