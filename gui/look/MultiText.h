// A text of alternatives joined by a separator that shows one of them: the
// gadget's state picks the line, so one label can name every state.
#pragma once
#include "gui/look/Text.h"

class util_IntVector;

class gui_look_MultiText : public gui_look_Text {
  J_CLASS(gui_look_MultiText)

public:
  explicit gui_look_MultiText(jchar separator);

  void setText(java_lang_String* text) override;
  // Shows alternative index; nothing for an index outside the list.
  void selectLine(jint index);

  jchar separator;
  util_IntVector* lineEnds;  // each separator's index, then the whole length
  jint selectedLine = 0;

private:
  void showLine(jint index);
};
