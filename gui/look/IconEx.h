// An icon that bobs up and down: its frame is drawn at a vertical offset of
// cos(t * frequency + phase) * amplitude pixels, with t the gadget clock
// since the gadget last changed, placed to the 256th of a pixel.
//
// Sub-pixel placement blends through the alpha operation, which reads 32-bit
// pixels. Every image kind the decoders make is drawn that way: opaque and
// alpha ARGB images as they are (opaque pixels carry alpha 0xFF, one-bit
// transparent ones 0 or 0xFF), indexed images (GIF, palette and grey PNG)
// through an ARGB copy made once when the bobbing icon is made.
#pragma once
#include "gui/look/Icon.h"

class gui_Gadget;
class rt_image_Image;

class gui_look_IconEx : public gui_look_Icon {
  J_CLASS(gui_look_IconEx)

public:
  // Every composite look of the gadget's action look that has an icon gets a
  // bobbing copy of it.
  static void setBobbing(gui_Gadget* gadget, jint amplitude, jfloat frequency, jfloat phase);

  gui_look_IconEx(gui_look_Icon* icon, jint amplitude, jfloat frequency, jfloat phase);

  void paintFrame(gui_GC* gc, jint x, jint y, jint width, jint height, jint frame) override;

  jint amplitude;
  jfloat frequency;  // radians per ms
  jfloat phase;      // radians
  rt_image_Image* pixels = nullptr;  // the icon set's image as 32-bit pixels

private:
  static rt_image_Image* argbImageOf(rt_image_Image* image);
};
