/*
 * Gives the passive controls their default looks and lets a canvas show an image handed to it by
 * command. Each configure picks a look only if none is set, and does so before the base reads its
 * parameters. The canvas repaints when its image is replaced or removed.
 */
#include "gui/control/Static.h"

#include "gui/GC.h"
#include "gui/look/CompositeLook.h"
#include "gui/look/LabelLook.h"
#include "platform/image/Image.h"

J_DEFINE_CLASS(gui_control_Static, gui_Gadget, nullptr)
J_DEFINE_CLASS(gui_control_Label, gui_control_Static, nullptr)
J_DEFINE_CLASS(gui_control_Canvas, gui_control_Static, nullptr)

gui_control_Static::gui_control_Static(gui_GadgetEnvironment* environment, jint id, java_lang_String* name)
    : gui_Gadget(environment, id, name) {
  enabled = false;
}

jboolean gui_control_Static::contains(jint x, jint y) {
  // Both tests must pass, so the inner rectangle can only narrow what the base accepts.
  return inner->contains(x, y) && gui_Gadget::contains(x, y);
}

void gui_control_Static::configure(gui_GadgetParameters* params) {
  if (look == nullptr) look = jnew<gui_look_CompositeLook>();
  gui_Gadget::configure(params);
}

void gui_control_Label::configure(gui_GadgetParameters* params) {
  if (look == nullptr) look = jnew<gui_look_LabelLook>();
  gui_Gadget::configure(params);
}

void gui_control_Canvas::reset() {
  if (!keepState) setState(0);
  // The image goes even when keepState preserves the state.
  if (image != nullptr) {
    image = nullptr;
    repaint();
  }
}

void gui_control_Canvas::command(jint code, jint value, java_lang_Object* obj) {
  if (code != CMD_SET_VALUE) {
    gui_control_Static::command(code, value, obj);
    return;
  }
  auto* newImage = static_cast<rt_image_Image*>(obj);
  // An object that is not an image counts as null and clears the picture.
  if (obj != nullptr && !jInstanceOf(obj, &rt_image_Image::classRecord)) newImage = nullptr;
  // Setting the same image object again does not repaint.
  if (newImage == image) return;
  image = newImage;
  repaint();
}

void gui_control_Canvas::paint(gui_GC* gc) {
  if (image != nullptr) gc->drawImage(image, x1, y1);
  gui_control_Static::paint(gc);
}
