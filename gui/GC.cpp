/*
 * Maps drawing coordinates onto a target image and draws in a current colour. setTarget starts
 * afresh with no shift, while clipArea and aimInside narrow the drawing area under a shift. Fills
 * and lines ask colourPop whether the current colour has to be blended.
 */
#include "gui/GC.h"

#include <algorithm>

#include "platform/image/pop/Alpha.h"

J_DEFINE_CLASS(gui_GC, rt_image_Graphics, nullptr)

gui_GC::gui_GC(rt_image_Image* image) : rt_image_Graphics(image) { setTarget(image); }

gui_GC::gui_GC(jint width, jint height) : gui_GC(jnew<rt_image_Image>(width, height, 0)) {}

void gui_GC::setTarget(rt_image_Image* image) {
  colour = -1;
  target = image;
  shiftX = shiftY = 0;
  clipTo(image, 0, 0, image->width, image->height);
}

void gui_GC::clipArea(jint ax1, jint ay1, jint ax2, jint ay2) {
  // The clip is given in target pixels, hence the added shift; translate then moves the drawing
  // calls by the same amount.
  clipTo(target, ax1 + shiftX, ay1 + shiftY, ax2 + shiftX, ay2 + shiftY);
  translate(shiftX, shiftY);
}

void gui_GC::aimInside(gui_GC* other, jint ax1, jint ay1, jint ax2, jint ay2, jint fromX, jint fromY) {
  target = other->target;
  shiftX = other->shiftX + fromX;
  shiftY = other->shiftY + fromY;
  // The new shift already contains fromX and fromY, so they are taken off here and the clip lands
  // on the same target pixels as in other.
  clipArea(ax1 - fromX, ay1 - fromY, ax2 - fromX, ay2 - fromY);
}

jboolean gui_GC::setColor(jint argb, jint alphaScale) {
  if ((alphaScale & 0xFF) == 0) {
    colour = argb;
    return true;
  }
  // The unsigned shift keeps alphas from 0x80 up positive. Alpha 128 scaled by 128 gives 128 * 128
  // >> 8 = 64.
  jint alpha = jint(uint32_t(argb) >> 24) * alphaScale >> 8;
  if (alpha == 0) return false;
  colour = jint((uint32_t(argb) & 0x00FFFFFFu) | (uint32_t(alpha) << 24));
  return true;
}

// Alpha 0 and 0xFF need no blending: the colour is stored whole.
rt_image_POP* gui_GC::colourPop() {
  uint32_t c = uint32_t(colour);
  if (c < 0x01000000u || c > 0xFEFFFFFFu) return nullptr;
  return rt_image_Graphics::alphaPop;
}

void gui_GC::fillRect(jint x, jint y, jint width, jint height) {
  rt_image_Graphics::fillRect(x, y, width, height, colourPop(), colour);
}

void gui_GC::drawLine(jint x1, jint y1, jint x2, jint y2) {
  rt_image_Graphics::drawLine(x1, y1, x2, y2, colourPop(), colour);
}

void gui_GC::bevel(jint x, jint y, jint width, jint height, jboolean raised) {
  jint c = colour;
  jint light = brighter(c), dark = darker(c);
  fillRect(x + 1, y + 1, width - 2, height - 2);
  colour = raised ? light : dark;
  // The four lines share no corner pixel, so a translucent colour is blended once per pixel. For
  // 10 by 10 at the origin, the left line covers y 0 to 9, the top x 1 to 8, the bottom x 1 to 9
  // and the right y 0 to 8.
  drawLine(x, y, x, y + height - 1);
  drawLine(x + 1, y, x + width - 2, y);
  colour = raised ? dark : light;
  drawLine(x + 1, y + height - 1, x + width - 1, y + height - 1);
  drawLine(x + width - 1, y, x + width - 1, y + height - 2);
  colour = c;
}

namespace {

jint channel(jint argb, int shift) { return (argb >> shift) & 0xFF; }

jint withChannels(jint argb, jint red, jint green, jint blue) {
  return jint((uint32_t(argb) & 0xFF000000u) | uint32_t(red << 16 | green << 8 | blue));
}

jint darkerChannel(jint value) { return jint(value * 0.7); }

jint brighterChannel(jint value) {
  // Truncation would leave 1 and 2 unchanged (2 / 0.7 is 2.86), while 3 becomes 4.
  if (value == 1 || value == 2) value = 3;
  return std::min(jint(value / 0.7), 255);
}

}  // namespace

jint gui_GC::darker(jint argb) {
  return withChannels(argb, darkerChannel(channel(argb, 16)), darkerChannel(channel(argb, 8)),
                      darkerChannel(channel(argb, 0)));
}

jint gui_GC::brighter(jint argb) {
  if ((argb & 0x00FFFFFF) == 0) return withChannels(argb, 3, 3, 3);
  return withChannels(argb, brighterChannel(channel(argb, 16)), brighterChannel(channel(argb, 8)),
                      brighterChannel(channel(argb, 0)));
}
