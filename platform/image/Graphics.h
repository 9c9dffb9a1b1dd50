// A drawing view onto an image: clips to a rectangle of a target, translates
// coordinates, and draws spans, rectangles, lines and images through pixel
// operations, one call of the operation per row.
//
// The inherited image fields describe the view (pixels, offset and scan at
// the view's top-left pixel, width and height its size, transparency the
// target's). Drawing coordinate (x, y) is view pixel (x - originX,
// y - originY); everything is clipped to the view.
//
// Index of this file's drawing code (Graphics.cpp): set-up and choice of
// operation; shapes (rectangles, spans, lines, copyArea); image drawing
// (unscaled, scaled, sub-pixel, transformed and rotated).
#pragma once
#include "platform/image/Image.h"
#include "platform/image/POP.h"
#include "platform/image/Scans.h"

class rt_image_pop_MixTransparent;
class rt_image_pop_Transparent;
class rt_image_pop_Opaque;
class rt_image_pop_Alpha;
class rt_image_pop_Alpha2;
class rt_image_pop_MixAlpha;

class rt_image_Graphics : public rt_image_Image {
  J_CLASS(rt_image_Graphics)
public:
  rt_image_Scans* scans = nullptr;
  jint originX = 0;
  jint originY = 0;

  // The operations getPOP chooses from.
  static rt_image_pop_MixTransparent* mixTransparentPop;
  static rt_image_pop_Transparent* transparentPop;
  static rt_image_pop_Opaque* opaquePop;
  static rt_image_pop_Alpha* alphaPop;
  static rt_image_pop_Alpha2* alpha2Pop;
  static rt_image_pop_MixAlpha* mixAlphaPop;

  // ---- set-up ----
  // A view of the whole target, drawing coordinates the target's.
  explicit rt_image_Graphics(rt_image_Image* target);
  // Re-aims the view at the rectangle (x1, y1) .. (x2, y2) of target,
  // keeping the target's coordinates.
  rt_image_Graphics* clipTo(rt_image_Image* target, jint x1, jint y1, jint x2, jint y2);
  // Later drawing lands dx, dy further on.
  void translate(jint dx, jint dy);
  // Makes the view an off-screen buffer of width x height, reusing the array
  // when it is large enough (its contents are then not cleared).
  rt_image_Graphics* setSize(jint width, jint height, jfloat growth);
  rt_image_Scans* getScans();
  // The operation for drawing an image with the given transparency word at
  // alpha; null (draw nothing) when alpha is above 256.
  rt_image_POP* getPOP(jint transparency, jint alpha);

  // ---- shapes (pop null: plain stores of the colour) ----
  void fillRect(jint x, jint y, jint width, jint height, rt_image_POP* pop, jint colour);
  void clear(jint colour);
  void drawRect(jint x, jint y, jint width, jint height, rt_image_POP* pop, jint colour);
  void fillHorizontalSpan(jint x1, jint y, jint x2, rt_image_POP* pop, jint colour);
  void fillVerticalSpan(jint x, jint y1, jint y2, rt_image_POP* pop, jint colour);
  void drawLine(jint x1, jint y1, jint x2, jint y2, rt_image_POP* pop, jint colour);
  // Moves the pixels of x1 .. x2 - 1, y1 .. y2 - 1 by (dx, dy) inside the view.
  void copyArea(jint x1, jint y1, jint x2, jint y2, jint dx, jint dy);

  // ---- images (alpha is the k handed to the operation) ----
  // The core: source sx1..sx2, sy1..sy2 into destination dx1..dx2, dy1..dy2
  // (ends exclusive); reversed coordinates mirror, different sizes scale.
  void drawImage(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2, jint sx1, jint sy1,
                 jint sx2, jint sy2, rt_image_POP* pop, jint alpha);
  void drawImage(rt_image_Image* image, jint x, jint y);
  void drawImage(rt_image_Image* image, jint x, jint y, rt_image_POP* pop);
  void drawImage(rt_image_Image* image, jint x, jint y, rt_image_POP* pop, jint alpha);
  // Scaled into the box; a negative size mirrors inside the same box.
  void drawImage(rt_image_Image* image, jint x, jint y, jint width, jint height, rt_image_POP* pop,
                 jint alpha);
  // A part of the image, unscaled.
  void drawImage(rt_image_Image* image, jint dx, jint dy, jint sx, jint sy, jint width,
                 jint height);
  void drawImage(rt_image_Image* image, jint dx, jint dy, jint sx, jint sy, jint width, jint height,
                 rt_image_POP* pop, jint alpha);
  // The part sx, sy, swidth x sheight scaled to width x height at a position
  // with 1/256-pixel precision.
  void drawImage(rt_image_Image* image, jfloat x, jfloat y, jint width, jint height, jint sx,
                 jint sy, jint swidth, jint sheight, rt_image_POP* pop, jint alpha);
  // Source point (sx1 + u, sy1 + v) lands at (tx + u * a + v * c, ty + u * b + v * d).
  void drawTransformed(rt_image_Image* image, jdouble tx, jdouble ty, jdouble a, jdouble b,
                       jdouble c, jdouble d, jint sx1, jint sy1, jint sx2, jint sy2,
                       rt_image_POP* pop, jint alpha);
  // The whole image turned by angle radians about its centre, whose unturned
  // top-left corner is (x, y).
  void drawRotated(rt_image_Image* image, jdouble x, jdouble y, jfloat angle, rt_image_POP* pop,
                   jint alpha);

  static void clinit();

private:
  void fillViewRect(jint x1, jint y1, jint x2, jint y2, rt_image_POP* pop, jint colour);
  void putPixel(jint x, jint y, rt_image_POP* pop, jint colour);
  void drawUnscaled(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2, jint sx1,
                    jint sy1, jint sx2, jint sy2, bool mirrorX, bool mirrorY, rt_image_POP* pop,
                    jint alpha);
  void drawScaled(rt_image_Image* image, jint dx1, jint dy1, jint dx2, jint dy2, jint sx1, jint sy1,
                  jint sx2, jint sy2, bool mirrorX, bool mirrorY, rt_image_POP* pop, jint alpha);
};
