#include "gui/OverlayTarget.h"

#include "gui/Overlay.h"

J_DEFINE_CLASS(gui_OverlayTarget, util_Tools, nullptr)

gui_OverlayTarget::gui_OverlayTarget(gui_Overlay* host)
    : period(1000 / frameRate),
      host(host),
      environment(host->environment),
      width(host->inner->x2 - host->inner->x1),
      height(host->inner->y2 - host->inner->y1) {}
