// An object that is not made of gadgets but lives in an overlay's area (the
// game shell is one): the overlay paints it, feeds it mouse events, keys,
// hot keys and commands, and the root ticks it every 20 ms while it runs.
#pragma once
#include "lib/util/Tools.h"

class gui_GC;
class gui_GadgetEnvironment;
class gui_Overlay;

class gui_OverlayTarget : public util_Tools {
  J_RECORD(gui_OverlayTarget)

public:
  static constexpr jint frameRate = 50;

  explicit gui_OverlayTarget(gui_Overlay* host);

  // After start and after the children were reset.
  virtual void reset() = 0;
  // Keys of its overlay while the overlay has no focused child; true when
  // consumed.
  virtual jboolean keyEvent(jint id, jint modifiers, jint keyCode, jint keyChar) = 0;
  virtual void stop() = 0;
  virtual void start() = 0;
  // An area of an overlay, in that overlay's inner coordinates.
  virtual void paint(gui_GC* gc, jint x1, jint y1, jint x2, jint y2) = 0;
  virtual void tick(jboolean catchUp) = 0;
  virtual void load() = 0;
  virtual void mouseEvent(jint id, jint modifiers, jint x, jint y, jint when) = 0;
  // Commands 1 to 65535 and hot keys of its overlays.
  virtual void action(jint code, jint value) = 0;

  jint period;
  gui_Overlay* host;
  gui_GadgetEnvironment* environment;
  jint width;
  jint height;
  jint servedId = 0;  // the overlay whose event or paint is being served
};
