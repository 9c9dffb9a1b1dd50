#include "lib/util/Sortable.h"

J_DEFINE_INTERFACE(util_Sortable, nullptr)
