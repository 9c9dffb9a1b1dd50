#include "lib/java/util/Enumeration.h"

J_DEFINE_INTERFACE(java_util_Enumeration, nullptr)
