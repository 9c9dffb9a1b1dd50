#include "gui/Timeable.h"

J_DEFINE_INTERFACE(gui_Timeable, nullptr)
