#include "gui/CompositeGadget.h"

J_DEFINE_CLASS(gui_CompositeGadget, gui_GadgetContainer, nullptr)
