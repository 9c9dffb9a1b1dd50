// An image cut into a grid of equal frames, numbered row by row.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;
class gui_look_FontEnvironment;
class rt_image_Image;

class gui_look_IconSet : public gui_LookComponent {
  J_CLASS(gui_look_IconSet)

public:
  // "image,COLUMNSxROWS" (each count defaults to 1, and 0 counts as 1);
  // null without an image name.
  static gui_look_IconSet* fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec);

  gui_look_IconSet(rt_image_Image* image, jint columns, jint rows);

  // Frame f with its top-left corner at (x, y); nothing for a frame outside
  // the grid. An animated image asks for the gadget being painted to be
  // painted again when its picture next changes.
  void drawFrame(gui_GC* gc, jint x, jint y, jint frame);
  // The source rectangle of frame f into xywh; false outside the grid.
  jboolean frameRect(jint frame, jint* xywh);
  // Advances an animated image to the painted gadget's time.
  void animate(gui_GC* gc, jint x, jint y);

  rt_image_Image* image;
  jint frameWidth;
  jint frameHeight;
  jint columns;
  jint rows;
};
