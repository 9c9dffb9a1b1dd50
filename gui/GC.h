// The drawing context handed to gadgets and looks while they paint: a
// clipped, translated view onto an image with a current colour, the
// identity of the gadget being painted (so a shared look can read its flags,
// text and state), that gadget's right-to-left flag and change time, and
// scratch space for background stripes.
//
// Fills and lines store opaque and fully transparent colours whole (alpha 0
// writes transparent pixels, which buffered containers clear with) and blend
// every other colour by its alpha.
#pragma once
#include "platform/image/Graphics.h"

class gui_Gadget;

class gui_GC : public rt_image_Graphics {
  J_CLASS(gui_GC)

public:
  jint colour = -1;               // ARGB
  jintArray* colours = nullptr;   // per-character colours of the text a style draws
  gui_Gadget* gadget = nullptr;   // painted last
  jboolean rtl = false;           // that gadget's right-to-left flag
  jint changeTime = 0;            // that gadget's change time (gadget clock)
  jintArray* stripesX = nullptr;  // 100 ints each, made by the background look
  jintArray* stripesY = nullptr;
  // The image the context is aimed at, and where drawing coordinates land
  // in it: target pixel = coordinate + shift. A buffered container's view
  // has a negative shift, so root coordinates address its picture.
  rt_image_Image* target = nullptr;
  jint shiftX = 0;
  jint shiftY = 0;

  // A view of the whole image.
  explicit gui_GC(rt_image_Image* image);
  // A view of a new opaque image of that size.
  gui_GC(jint width, jint height);

  // Aims the context at the whole of image, colour opaque white, no shift.
  void setTarget(rt_image_Image* image);
  // Clips drawing to (x1, y1) .. (x2, y2) in drawing coordinates, keeping
  // the shift.
  void clipArea(jint ax1, jint ay1, jint ax2, jint ay2);
  // Draws into other's image, clipped to the area (other's coordinates),
  // with coordinates counted from (originX, originY) of other's coordinates.
  void aimInside(gui_GC* other, jint ax1, jint ay1, jint ax2, jint ay2, jint fromX, jint fromY);

  // The colour argb with its alpha scaled by alphaScale / 256 (a low byte of
  // 0 takes argb as it is). False, leaving the colour, when nothing would
  // show.
  jboolean setColor(jint argb, jint alphaScale);

  using rt_image_Graphics::drawLine;
  using rt_image_Graphics::fillRect;
  void fillRect(jint x, jint y, jint width, jint height);
  void drawLine(jint x1, jint y1, jint x2, jint y2);
  // A 3-D frame around a fill in the current colour: light edges top and
  // left when raised (dark when sunken), the others opposite.
  void bevel(jint x, jint y, jint width, jint height, jboolean raised);

  // Red, green and blue times 0.7, truncated; alpha kept.
  static jint darker(jint argb);
  // Red, green and blue divided by 0.7, truncated and capped at 255, after
  // raising channels of 1 or 2 to 3; black becomes 0x030303. Alpha kept.
  static jint brighter(jint argb);

private:
  rt_image_POP* colourPop();
};
