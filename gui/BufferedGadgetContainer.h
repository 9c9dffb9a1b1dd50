// A container that may keep an offscreen picture of itself ("buffer" in the
// layout): only the parts of the picture that changed are painted again,
// and the picture is drawn onto the parent, optionally through a pixel
// operation (translucent panels).
//
// The buffer is addressed in root coordinates through a translated view, so
// the container and its children paint into it exactly as they paint onto
// the screen.
#pragma once
#include "gui/GadgetContainer.h"

class rt_image_Image;
class rt_image_POP;

class gui_BufferedGadgetContainer : public gui_GadgetContainer {
  J_RECORD(gui_BufferedGadgetContainer)

public:
  static constexpr jint dirtyCapacity = 10;
  static constexpr jfloat defaultGrowth = 1.25f;

  gui_BufferedGadgetContainer(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  void invalidate(jint ix1, jint iy1, jint ix2, jint iy2, jint delayMs) override;
  void configure(gui_GadgetParameters* params) override;
  void paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) override;

  jboolean isBuffered() { return buffer != nullptr; }

  gui_GC* buffer = nullptr;
  jfloat growth = defaultGrowth;
  jArray<gui_Rect*>* dirty = nullptr;
  jint dirtyCount = 0;
  rt_image_POP* compositeOp = nullptr;
  jint compositeParam = 0;
  rt_image_Image* bufferImage = nullptr;  // what buffer draws into
  // The picture does not show the container (never rendered, or resized):
  // the next paint renders all of it.
  jboolean bufferStale = true;

private:
  void parseBuffer(java_lang_String* value);
  void makeBuffer(jint width, jint height);
  void fitBufferToRectangle();
  void render();
  void renderRectangle(jint rx1, jint ry1, jint rx2, jint ry2);
};
