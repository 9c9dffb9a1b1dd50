// A rectangle in the root's coordinate space; right and bottom are
// exclusive, so a rectangle with x1 >= x2 or y1 >= y2 is empty.
#pragma once
#include "lib/util/Debuggable.h"

class gui_GadgetParameters;

class gui_Rect : public util_Debuggable {
  J_CLASS(gui_Rect)

public:
  gui_Rect() = default;
  gui_Rect(jint x1, jint y1, jint x2, jint y2) : x1(x1), y1(y1), x2(x2), y2(y2) {}

  virtual void moveBy(jint dx, jint dy);
  virtual jboolean contains(jint x, jint y);

  jboolean isEmpty() { return x1 >= x2 || y1 >= y2; }
  // Touching edges do not intersect.
  jboolean intersects(jint ox1, jint oy1, jint ox2, jint oy2);
  // Grows to the bounding box of this and the other rectangle.
  void unite(jint ox1, jint oy1, jint ox2, jint oy2);
  void setBounds(jint nx1, jint ny1, jint nx2, jint ny2);
  // Reads the layout keys "l", "r", "t", "b" against reference; a missing
  // key leaves its coordinate alone.
  void parse(gui_GadgetParameters* params, gui_Rect* reference, jboolean rtl);
  // The distances of inner's edges from outer's, each edge as its own inset.
  static gui_Rect* insets(gui_Rect* outer, gui_Rect* inner);

  jint x1 = 0;
  jint y1 = 0;
  jint x2 = 0;
  jint y2 = 0;

private:
  void parseHorizontal(java_lang_String* left, java_lang_String* right, gui_Rect* reference, jboolean rtl);
  void parseVertical(java_lang_String* top, java_lang_String* bottom, gui_Rect* reference);
};

J_DECLARE_ARRAY(gui_Rect*);
J_DECLARE_ARRAY(jArray<gui_Rect*>*);
