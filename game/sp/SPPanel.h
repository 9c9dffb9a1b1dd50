// The framework's panel type ("SPPanel"): a holder of the play-field
// overlays; commands go the overlay holder's way.
#pragma once
#include "gui/OverlayHolder.h"

class sp_SPPanel : public gui_OverlayHolder {
  J_CLASS(sp_SPPanel)

public:
  using gui_OverlayHolder::gui_OverlayHolder;
};
