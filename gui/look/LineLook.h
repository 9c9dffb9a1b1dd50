// The look of one line of rich text: items (text runs, links, icons) side
// by side, the whole line placed by an anchor.
#pragma once
#include "gui/Look.h"

class gui_look_Lineable;
class util_AsynVector;
class util_IntVector;

class gui_look_LineLook : public gui_Look {
  J_CLASS(gui_look_LineLook)

public:
  gui_look_LineLook();

  void paint(gui_GC* gc) override;
  // Reads nothing and always succeeds.
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  // Appends the item, or puts it first (right-to-left lines).
  void addItem(gui_look_Lineable* item, jboolean atFront);
  // The item under x in the row gadget, or null.
  gui_look_Lineable* itemAt(jint x, gui_Gadget* row);

  util_AsynVector* items;
  util_IntVector* widths;
  jint totalWidth = 0;
  jint xAnchor = 0;
};
