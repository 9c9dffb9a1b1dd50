// The common base of the util collections (and of gadget rectangles,
// images and text runs): no fields and no operations of its own.
#pragma once
#include "lib/util/Tools.h"

class util_Debuggable : public util_Tools {
  J_RECORD(util_Debuggable)

protected:
  util_Debuggable() = default;
};
