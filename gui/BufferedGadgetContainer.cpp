/*
 * Paints a container through an offscreen picture when its layout asks for a buffer, and straight
 * onto the given context otherwise. invalidate collects changed rectangles in dirty while it
 * passes them up; paintArea then has render bring the picture up to date and draws it in one
 * piece. render repaints the whole picture after a full repaint request or a size change, and
 * otherwise just the collected rectangles.
 */
#include "gui/BufferedGadgetContainer.h"

#include "gui/GC.h"
#include "gui/GadgetParameters.h"
#include "lib/java/lang/Double.h"
#include "lib/util/StringParser.h"

J_DEFINE_CLASS(gui_BufferedGadgetContainer, gui_GadgetContainer, nullptr)

gui_BufferedGadgetContainer::gui_BufferedGadgetContainer(gui_GadgetEnvironment* environment, jint id,
                                                         java_lang_String* name)
    : gui_GadgetContainer(environment, id, name) {}

void gui_BufferedGadgetContainer::invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) {
  // A pending repaint makes render paint the whole rectangle, so a smaller area adds nothing.
  if (repaintPending) return;
  gui_Gadget::invalidate(ix1, iy1, ix2, iy2, delayMs);
  // Recorded even when the base method passes nothing up, as for a hidden container, so the
  // picture catches up at its next paint.
  if (buffer != nullptr) dirtyCount = addDirty(ix1, iy1, ix2, iy2, dirty, dirtyCount);
}

// ---- configuration ------------------------------------------------------------

void gui_BufferedGadgetContainer::configure(gui_GadgetParameters* params) {
  gui_GadgetContainer::configure(params);
  java_lang_String* value = params->get("buffer"_j);
  if (value != nullptr) parseBuffer(value);
}

// "width,height" or "width x height", optionally ",scale".
void gui_BufferedGadgetContainer::parseBuffer(java_lang_String* value) {
  jint split = value->indexOf(',');
  jint cross = value->indexOf('x');
  // In "300x200,1.5" the 'x' comes before the comma and becomes the split, which leaves the comma
  // to introduce the scale 1.5.
  if (split < 0 || (cross >= 0 && cross < split)) split = cross;
  jint width = 0, height = 1;
  jfloat scale = defaultGrowth;
  java_lang_String* first = (split < 0 ? value : value->substring(0, split))->trim();
  if (first->count > 0) width = util_StringParser::parseInt(first, 0, first->count);
  if (split >= 0) {
    java_lang_String* rest = value->substring(split + 1);
    jint comma = rest->indexOf(',');
    java_lang_String* second = (comma < 0 ? rest : rest->substring(0, comma))->trim();
    if (second->count > 0) height = util_StringParser::parseInt(second, 0, second->count);
    if (comma >= 0) scale = jfloat(java_lang_Double::parseDouble(rest->substring(comma + 1)->trim()));
  }
  growth = scale;
  // A missing width stays 0 and leaves the container unbuffered; a missing height counts as 1. The
  // size only matters for the first image, since each render fits it to the rectangle.
  if (width == 0 || height == 0) return;
  makeBuffer(width, height);
}

void gui_BufferedGadgetContainer::makeBuffer(jint width, jint height) {
  bufferImage = jnew<rt_image_Image>(width, height, rt_image_Image::alphaTransparency);
  buffer = jnew<gui_GC>(bufferImage);
  dirty = jNewArray<gui_Rect*>(dirtyCapacity);
  for (jint i = 0; i < dirtyCapacity; i++) dirty->data[i] = jnew<gui_Rect>();
  dirtyCount = 0;
  bufferStale = true;
}

// ---- painting -----------------------------------------------------------------

void gui_BufferedGadgetContainer::paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) {
  if (buffer == nullptr) {
    gui_GadgetContainer::paintArea(gc, ax1, ay1, ax2, ay2);
    return;
  }
  if (repaintPending || dirtyCount > 0 || bufferStale) render();
  gc->drawImage(bufferImage, x1, y1, compositeOp, compositeParam);
  repaintPending = false;
}

// The picture covers exactly the container's rectangle; its pixel array is
// kept while it is large enough and grown with headroom otherwise.
void gui_BufferedGadgetContainer::fitBufferToRectangle() {
  jint width = x2 - x1 > 0 ? x2 - x1 : 0;
  jint height = y2 - y1 > 0 ? y2 - y1 : 0;
  jint needed = width * height;
  // A 100 by 50 container needs 5000 pixels and, with a growth of 1.25, gets 6250, so growing a
  // little more needs no new array.
  if (bufferImage->pixels == nullptr || bufferImage->pixels->length < needed)
    bufferImage->pixels = jNewArray<jint>(jint(jfloat(needed) * growth));
  // Has to compare before the new size is stored below, or a resize would go unnoticed.
  if (width != bufferImage->width || height != bufferImage->height) bufferStale = true;
  bufferImage->width = width;
  bufferImage->height = height;
  bufferImage->scan = width;
  bufferImage->offset = 0;
}

void gui_BufferedGadgetContainer::render() {
  fitBufferToRectangle();
  buffer->setTarget(bufferImage);
  // setTarget has just zeroed the shift, so it is set afterwards. With x1 = 40, root x 45 lands in
  // column 5.
  buffer->shiftX = -x1;
  buffer->shiftY = -y1;
  if (repaintPending || bufferStale) {
    renderRectangle(x1, y1, x2, y2);
  } else {
    for (jint i = dirtyCount - 1; i >= 0; i--) {
      gui_Rect* r = dirty->data[i];
      renderRectangle(r->x1, r->y1, r->x2, r->y2);
    }
  }
  dirtyCount = 0;
  bufferStale = false;
}

void gui_BufferedGadgetContainer::renderRectangle(jint rx1, jint ry1, jint rx2, jint ry2) {
  // The clip comes first so that clearing and painting stay inside this rectangle and the rest of
  // the picture survives.
  buffer->clipArea(rx1, ry1, rx2, ry2);
  buffer->clear(0);
  paint(buffer);
  paintChildren(buffer, rx1, ry1, rx2, ry2, 0);
}
