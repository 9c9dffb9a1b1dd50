// The base of everything that paints for a gadget: looks, fonts, text
// styles, stripe layouts, icon sets and line items. It carries the anchor
// arithmetic they share.
#pragma once
#include "lib/util/Tools.h"

class gui_LookComponent : public util_Tools {
  J_RECORD(gui_LookComponent)

public:
  // The anchor operations of the init-string tokenizer, here for the looks.
  static jint resolveAnchor(jint code, jint low, jint high);
  static jint alignInSpace(jint code, jint size, jint space);

  // The extent an item of `size` needs so that its anchor code can be
  // honoured (a centred item with an offset needs the offset on both sides).
  static jint padForAnchor(jint code, jint size);

protected:
  gui_LookComponent() = default;
};
