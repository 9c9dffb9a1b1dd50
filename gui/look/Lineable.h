// An item of a line of rich text: a run of text, a link or an icon, placed
// one after another by a line look.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;

class gui_look_Lineable : public gui_LookComponent {
  J_RECORD(gui_look_Lineable)

public:
  virtual void paint(gui_GC* gc, jint x, jint y, jint width, jint height) = 0;
  // The part that fits width as a line of its own (the item keeps the
  // rest): this item when all of it fits, null when nothing fits, unless
  // force, which always gives something.
  virtual gui_look_Lineable* split(jint width, jboolean force) = 0;
  virtual jint width() = 0;

protected:
  gui_look_Lineable() = default;
};
