/*
 * Cuts an image into equal frames and draws one of them by number. fromSpec gets the image from
 * the environment and reads the grid; the constructor fixes the frame size, and frameRect turns a
 * number into a source rectangle. drawFrame first brings an animated image to the painted gadget's
 * time, since gadgets sharing the image may have changed at different times.
 */
#include "gui/look/IconSet.h"

#include "gui/GC.h"
#include "gui/Gadget.h"
#include "gui/look/FontEnvironment.h"
#include "lib/util/InitStringTokenizer.h"
#include "platform/image/Image.h"

J_DEFINE_CLASS(gui_look_IconSet, gui_LookComponent, nullptr)

namespace {

// An empty part and a count below 1 both give 1, so "x4" is 1 column by 4 rows.
jint countBefore(java_lang_String* grid, jint from, jint to) {
  if (from >= to) return 1;
  jint n = util_StringParser::parseInt(grid, from, to);
  return n < 1 ? 1 : n;
}

}  // namespace

gui_look_IconSet* gui_look_IconSet::fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec) {
  auto* tokens = jnew<gui_InitStringTokenizer>(spec, ',');
  java_lang_String* name = tokens->nextToken();
  if (name == nullptr) return nullptr;
  auto* image = static_cast<rt_image_Image*>(env->getLook(gui_look_FontEnvironment::LOOK_RESOURCE, name));
  if (image == nullptr) return nullptr;
  java_lang_String* grid = tokens->nextToken();
  jint columns = 1, rows = 1;
  if (grid != nullptr) {
    jint x = grid->indexOf('x');
    if (x < 0) x = grid->indexOf('X');
    jint end = x < 0 ? grid->length() : x;
    columns = countBefore(grid, 0, end);
    if (x >= 0) rows = countBefore(grid, x + 1, grid->length());
  }
  return jnew<gui_look_IconSet>(image, columns, rows);
}

gui_look_IconSet::gui_look_IconSet(rt_image_Image* image, jint columns, jint rows)
    : image(image), columns(columns < 1 ? 1 : columns), rows(rows < 1 ? 1 : rows) {
  // Division rounds down: 100 pixels in 3 columns give frames 33 wide, and the last pixel column
  // belongs to none.
  frameWidth = this->columns > 1 ? image->width / this->columns : image->width;
  frameHeight = this->rows > 1 ? image->height / this->rows : image->height;
}

jboolean gui_look_IconSet::frameRect(jint frame, jint* xywh) {
  if (frame < 0 || frameWidth <= 0 || frameHeight <= 0) return false;
  // In a 4 x 2 grid frame 5 is column 1, row 1. The remainder keeps the column in range, so only
  // the row needs a test.
  jint column = frame % columns, row = frame / columns;
  if (row >= rows) return false;
  xywh[0] = column * frameWidth;
  xywh[1] = row * frameHeight;
  xywh[2] = frameWidth;
  xywh[3] = frameHeight;
  return true;
}

void gui_look_IconSet::animate(gui_GC* gc, jint x, jint y) {
  if ((image->flags & rt_image_Image::animatedFlag) == 0 || gc->gadget == nullptr) return;
  gui_Gadget* gadget = gc->gadget;
  jint delay = image->setTime(gui_look_FontEnvironment::clockOf(gadget->environment) - gc->changeTime);
  // A delay of 0 or less asks for no further repaint.
  if (delay > 0) gadget->invalidate(x, y, x + frameWidth, y + frameHeight, delay);
}

void gui_look_IconSet::drawFrame(gui_GC* gc, jint x, jint y, jint frame) {
  jint r[4];
  if (!frameRect(frame, r)) return;
  animate(gc, x, y);
  gc->drawImage(image, x, y, r[0], r[1], r[2], r[3], nullptr, 0);
}
