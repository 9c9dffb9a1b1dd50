/*
 * Gives the abstract base, which leaves selectLook to subclasses, its class record.
 */
#include "gui/look/MultiLook.h"

J_DEFINE_CLASS(gui_look_MultiLook, gui_Look, nullptr)
