#include "gui/look/FontEnvironment.h"

J_DEFINE_CLASS(gui_look_FontEnvironment, rt_Environment, nullptr)
