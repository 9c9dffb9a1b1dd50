#include "gui/PlainGadget.h"

J_DEFINE_CLASS(gui_PlainGadget, gui_Gadget, nullptr)
