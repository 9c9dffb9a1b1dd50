// A run of text in a line of rich text, painted in its own colour (0: the
// style's) by a text style.
#pragma once
#include "gui/look/Lineable.h"

class gui_look_Text;
class gui_look_TextStyle;

class gui_look_LineableText : public gui_look_Lineable {
  J_CLASS(gui_look_LineableText)

public:
  gui_look_LineableText(gui_look_Text* text, jint colour, gui_look_TextStyle* style);

  void paint(gui_GC* gc, jint x, jint y, jint width, jint height) override;
  gui_look_Lineable* split(jint width, jboolean force) override;
  jint width() override;
  // The same item over another text.
  virtual gui_look_LineableText* withText(gui_look_Text* text);

  gui_look_Text* text;
  jint colour;
  gui_look_TextStyle* style;
};
