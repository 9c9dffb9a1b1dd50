// A row of the level list (144): the level's number (child 1) and name
// (2), and marks for a skipped level (3) and one with super gems (4). The
// row's state shows it: 1 selected, 2 under the pointer, 0 otherwise.
#pragma once
#include "gui/control/ListElement.h"

class kavrel_LevelGadget : public gui_control_ListElement {
  J_CLASS(kavrel_LevelGadget)

public:
  static constexpr jint numberLabel = 1, nameLabel = 2, skippedMark = 3, gemsMark = 4;
  static constexpr jint plain = 0, selectedState = 1, hoveredState = 2;

  using gui_control_ListElement::gui_control_ListElement;

  void setState(jint newState) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void setHighlighted(jboolean on) override;
  void setSelected(jboolean on) override;
  // row: number text, name, skipped mark, super-gem mark (null: none).
  void setData(java_lang_Object* item) override;

private:
  jboolean hasRow() { return data != nullptr; }
};
