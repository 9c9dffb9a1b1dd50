#include "lib/util/Debuggable.h"

J_DEFINE_CLASS(util_Debuggable, util_Tools, nullptr)
