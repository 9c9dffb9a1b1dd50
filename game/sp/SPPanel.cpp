/*
 * Defines the class record of a panel that adds no behaviour.
 */
#include "game/sp/SPPanel.h"

J_DEFINE_CLASS(sp_SPPanel, gui_OverlayHolder, nullptr)
