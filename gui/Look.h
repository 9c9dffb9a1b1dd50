// A look is the painting strategy of a gadget. One look may be shared by
// many gadgets: while it paints, the drawing context names the gadget, so
// the look reads that gadget's rectangle, flags, text and state from there.
//
// Colours everywhere in the looks are ARGB with alpha in the top byte; 0
// means no colour.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;
class gui_Gadget;
class gui_GadgetEnvironment;
class gui_GadgetParameters;

class gui_Look : public gui_LookComponent {
  J_RECORD(gui_Look)

public:
  // What update's mask says a look depends on: the gadget repaints on a
  // change of one of these flags only when its bit is set.
  static constexpr jint DEPENDS_ON_HOVER = 1;
  static constexpr jint DEPENDS_ON_HIGHLIGHTED = 2;
  static constexpr jint DEPENDS_ON_FOCUS = 4;

  // The change mask for the gadget (which of its flags this look shows).
  virtual jint update(gui_Gadget* gadget);
  // A fresh, unconfigured look of the same class. Looks that are only ever
  // shared have no copy and throw NoSuchMethodError.
  virtual gui_Look* newInstance();
  // Paints the gadget that gc names.
  virtual void paint(gui_GC* gc) = 0;
  // Preferred size: width in the low 16 bits, height in the high 16.
  virtual jint measure(gui_Gadget* gadget);
  // The concrete look that applies to the gadget now.
  virtual gui_Look* resolve(gui_Gadget* gadget);
  // Reads the look's keys; false when the look has nothing to show, and the
  // gadget then drops it.
  virtual jboolean configure(gui_GadgetEnvironment* env, gui_GadgetParameters* params, jboolean rtl) = 0;

  // Hexadecimal ARGB; six digits or fewer are opaque, seven or eight carry
  // their own alpha; null, "" and "-" are no colour (0).
  static jint parseColor(java_lang_String* text);
  // text from `from` split at every separator, each piece parsed as a colour.
  static jintArray* parseColorList(java_lang_String* text, jint from, jchar separator);

protected:
  gui_Look() = default;

private:
  static jint parseColorRange(java_lang_String* text, jint from, jint to);
};
