// A background: a fill colour, an image laid out by stripes in x and y (a
// frame that resizes: fixed borders, shrinking, growing, stretched and tiled
// parts), a 3-D edge or a one-pixel outline. Built only from description
// strings and shared by every gadget that names the same one.
#pragma once
#include "gui/Look.h"

class gui_look_FontEnvironment;
class gui_look_Stripes;
class rt_image_Image;

class gui_look_Bgnd : public gui_Look {
  J_CLASS(gui_look_Bgnd)

public:
  static constexpr jint EDGE_RAISED = 1;
  static constexpr jint EDGE_SUNKEN = -1;

  // "image,rtl,stripesX,stripesY,fill,edge"; fill "-" leaves a tiled centre
  // empty, edge "^" raised, "v" sunken, anything else an outline colour.
  static gui_look_Bgnd* fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec);
  // From the keys "img", "color", "border", "x" and "y"; null when the
  // first three are empty.
  static gui_look_Bgnd* fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl);

  gui_look_Bgnd() = default;

  void paint(gui_GC* gc) override;
  jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) override;

  void paintRect(gui_GC* gc, jint x, jint y, jint width, jint height);

  jint fill = 0;
  jint outline = 0;
  jboolean noFill = false;
  jint edge = 0;
  rt_image_Image* image = nullptr;
  gui_look_Stripes* stripesX = nullptr;
  gui_look_Stripes* stripesY = nullptr;

private:
  enum class Centre { Draw, Fill, Skip };
  void paintImage(gui_GC* gc, jint x, jint y, jint width, jint height);
  void paintPlain(gui_GC* gc, jint x, jint y, jint width, jint height);
  void paintOutline(gui_GC* gc, jint x, jint y, jint width, jint height);
  void paintRow(gui_GC* gc, jintArray* xs, jint xCount, jint x, jint y, jint sy, jint ySegment, Centre centre);
  static jint layoutInto(gui_look_Stripes* stripes, jint length, jintArray*& scratch);
};
