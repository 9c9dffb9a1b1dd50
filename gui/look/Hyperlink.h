// A run of text that is a link: painted in its hover style while the mouse
// is over it, and opened through the environment when clicked.
#pragma once
#include "gui/look/LineableText.h"

class gui_URL;
class gui_look_FontEnvironment;

class gui_look_Hyperlink : public gui_look_LineableText {
  J_CLASS(gui_look_Hyperlink)

public:
  gui_look_Hyperlink(gui_look_Text* text, jint colour, gui_look_TextStyle* style, gui_URL* link,
                     gui_look_TextStyle* hoverStyle);

  void paint(gui_GC* gc, jint x, jint y, jint width, jint height) override;
  gui_look_LineableText* withText(gui_look_Text* text) override;

  // Shows the link's document unless the link is blocked (the environment
  // decides).
  void open(gui_look_FontEnvironment* env);

  gui_URL* link;
  gui_look_TextStyle* hoverStyle;
  jboolean hover = false;
};
