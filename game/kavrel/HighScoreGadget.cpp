/*
 * Fills a list row from its record and applies the row's state to its children, except the style
 * picture, whose own state selects the style shown.
 */
#include "game/kavrel/HighScoreGadget.h"

#include "game/kavrel/Game.h"
#include "game/kavrel/GameDialog.h"
#include "game/kavrel/HighScore.h"
#include "lib/java/lang/Integer.h"

J_DEFINE_CLASS(kavrel_HighScoreGadget, sp_HighScoreGadget, nullptr)

void kavrel_HighScoreGadget::setData(java_lang_Object* item) {
  sp_HighScoreGadget::setData(item);
  // A missing entry or one of another class gets none of the marks and labels below.
  if (entry == nullptr || !jInstanceOf(entry, &kavrel_HighScore::classRecord)) return;
  auto* record = static_cast<kavrel_HighScore*>(entry);
  setChildVisible(zenMark, record->noTimeLimit);
  setChildVisible(modeMark, record->mode > 1);
  // A negative number of lives marks a plain result, whose two profile labels stay untouched.
  if (record->lives >= 0) {
    setChildText(livesLabel, java_lang_Integer::toString(record->lives));
    kavrel_Game* game = kavrel_GameDialog::gameOf(environment);
    // Without a game the position is shown counted from one: level 4 reads "5".
    setChildText(levelNameLabel, game != nullptr ? game->levelNameAt(record->level)
                                                 : java_lang_Integer::toString(record->level + 1));
    extended = true;
  }
  if (gui_Gadget* picture = findChildById(stylePicture)) picture->setState(record->style);
}

void kavrel_HighScoreGadget::setState(jint newState) {
  if (newState == state) return;
  sp_HighScoreGadget::setState(newState);
  for (jint i = 0; i < childCount(); i++) {
    gui_Gadget* child = childAtIndex(i);
    if (child->id != stylePicture) child->setState(newState);
  }
}
