/*
 * Fills one list row from a result record, writing each value into a child label found by its id.
 */
#include "game/sp/HighScoreGadget.h"

#include "game/sp/HighScore.h"
#include "lib/java/lang/Integer.h"

J_DEFINE_CLASS(sp_HighScoreGadget, gui_control_ListElement, nullptr)

void sp_HighScoreGadget::setChildText(jint childId, java_lang_String* text) {
  // A layout may leave out a label; its text is then skipped.
  if (gui_Gadget* child = findChildById(childId)) child->command(CMD_SET_TEXT, 0, text);
}

void sp_HighScoreGadget::setChildVisible(jint childId, jboolean on) {
  if (gui_Gadget* child = findChildById(childId)) child->setVisible(on);
}

// Rows are given records only; anything else shows as an empty row.
void sp_HighScoreGadget::setData(java_lang_Object* item) {
  data = item;
  // The type check guards the cast; entry stays null for other items, so code that uses it must
  // check.
  entry = item != nullptr && jInstanceOf(item, &sp_HighScore::classRecord) ? static_cast<sp_HighScore*>(item)
                                                                           : nullptr;
  if (entry == nullptr) return;
  setChildText(nameLabel, entry->name);
  setChildText(scoreLabel, java_lang_Integer::toString(entry->score));
  setChildText(levelLabel, java_lang_Integer::toString(entry->level));
  // Only the shared labels were filled here, so the flag is cleared with each new record.
  extended = false;
}
