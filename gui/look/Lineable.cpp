/*
 * Defines the class record of the abstract base that line items share.
 */
#include "gui/look/Lineable.h"

J_DEFINE_CLASS(gui_look_Lineable, gui_LookComponent, nullptr)
