/*
 * Draws an icon with a cosine bob and keeps its gadget repainting while it moves. setBobbing swaps
 * the icons in a gadget's composite looks for bobbing copies. From then on paintFrame works out
 * the offset from the gadget clock, brings the image to the same time and blends the 32-bit pixels
 * at a fractional height.
 */
#include "gui/look/IconEx.h"

#include <cmath>

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/look/ActionLook.h"
#include "gui/look/CompositeLook.h"
#include "gui/look/FontEnvironment.h"
#include "gui/look/IconSet.h"
#include "platform/image/Image.h"
#include "platform/image/pop/Alpha.h"

J_DEFINE_CLASS(gui_look_IconEx, gui_look_Icon, nullptr)

gui_look_IconEx::gui_look_IconEx(gui_look_Icon* icon, jint amplitude, jfloat frequency, jfloat phase)
    : gui_look_Icon(icon->icons, icon->xAnchor, icon->yAnchor, icon->frame),
      amplitude(amplitude),
      frequency(frequency),
      phase(phase) {
  if (icons != nullptr) pixels = argbImageOf(icons->image);
}

// A copy over new 32-bit pixels for an indexed image; the shared image is
// left as it is, since fonts and masks read indices.
rt_image_Image* gui_look_IconEx::argbImageOf(rt_image_Image* image) {
  // An image that already has 32-bit pixels is shared, not copied; paintFrame tells the two cases
  // apart by comparing pointers.
  if (image->pixels != nullptr) return image;
  auto* copy = jnew<rt_image_Image>(image->width, image->height, image->offset, image->scan, image->transparency);
  copy->indices = image->indices;
  copy->palette = image->palette;
  copy->baseOffset = image->baseOffset;
  copy->frameColumns = image->frameColumns;
  copy->frameTable = image->frameTable;
  copy->totalDuration = image->totalDuration;
  copy->flags = image->flags;
  return copy->expandPalette();
}

void gui_look_IconEx::paintFrame(gui_GC* gc, jint x, jint y, jint width, jint height, jint frame) {
  jint r[4];
  if (icons == nullptr || !icons->frameRect(frame, r)) return;
  x += alignInSpace(xAnchor, r[2], width);
  y += alignInSpace(yAnchor, r[3], height);
  gui_Gadget* gadget = gc->gadget;
  jint now = gadget == nullptr ? 0 : gui_look_FontEnvironment::clockOf(gadget->environment);
  // With amplitude 3 and phase 0 the icon starts 3 pixels low (cos 0 = 1) and is 3 pixels high
  // half a cycle later.
  double bob = std::cos(double(now - gc->changeTime) * frequency + phase) * amplitude;
  // Asks for the next step in 50 ms. The area reaches amplitude pixels above and below the frame,
  // so the old and the new position are both repainted.
  if (gadget != nullptr) gadget->invalidate(x, y - amplitude, x + r[2], y + r[3] + amplitude, 50);
  // The private copy has to be advanced separately, as animate only sets the time of the icon
  // set's image.
  if (pixels != icons->image && (icons->image->flags & rt_image_Image::animatedFlag) != 0)
    pixels->setTime(now - gc->changeTime);
  icons->animate(gc, x, y);
  gc->drawImage(pixels, jfloat(x), jfloat(y + bob), r[2], r[3], r[0], r[1], r[2], r[3],
                rt_image_Graphics::alphaPop, 0);
}

void gui_look_IconEx::setBobbing(gui_Gadget* gadget, jint amplitude, jfloat frequency, jfloat phase) {
  if (gadget->look == nullptr || gadget->look->getClass() != &gui_look_ActionLook::classRecord) return;
  auto* action = static_cast<gui_look_ActionLook*>(gadget->look);
  gui_look_CompositeLook* looks[] = {action->disabledLook, action->enabledLook, action->hoverLook,
                                     action->pressedLook};
  for (gui_look_CompositeLook* look : looks) {
    if (look == nullptr || look->icon == nullptr) continue;
    // Only the set, anchors and frame are taken over, so a second call replaces the motion and
    // does not add to it.
    look->icon = jnew<gui_look_IconEx>(look->icon, amplitude, frequency, phase);
  }
}
