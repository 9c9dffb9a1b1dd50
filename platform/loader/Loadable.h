// What the shell runs: the component that gets the events, paints the
// window and owns the frame loop. Event identifiers and argument packing are
// the window thread's (see LoaderApp.h).
#pragma once
#include "runtime/J.h"

class OsFrame;

class rt_loader_Loadable : public java_lang_Object {
  J_RECORD(rt_loader_Loadable)

public:
  virtual jint handleEvent(jint id, jint modifiers, jint arg, jint when) = 0;
  // Repaints (x1, y1) .. (x2, y2), right and bottom exclusive, in content
  // coordinates, onto the window's frame.
  virtual void paint(OsFrame* device, jint x1, jint y1, jint x2, jint y2) = 0;
  virtual void start() = 0;
  // False when the component cannot run; the shell then ends with code 1.
  virtual jboolean load() = 0;
  // The frame loop; it does not return while the program works.
  virtual void run() = 0;
};
