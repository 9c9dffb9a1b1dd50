/*
 * Registers the class with the buffered container as its base.
 */
#include "gui/ControllableGadgetContainer.h"

J_DEFINE_CLASS(gui_ControllableGadgetContainer, gui_BufferedGadgetContainer, nullptr)
