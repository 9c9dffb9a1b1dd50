#include "gui/OverlayHolder.h"

#include "gui/Overlay.h"

J_DEFINE_CLASS(gui_OverlayHolder, gui_GadgetDialog, nullptr)

void gui_OverlayHolder::open(gui_GadgetPanel* newOwner, jboolean isModal) {
  gui_GadgetDialog::open(newOwner, isModal);
  if (primaryOverlay != nullptr) primaryOverlay->startTarget();
}

// Closed from inside the target's own tick, the target stops once the tick
// has returned.
void gui_OverlayHolder::close() {
  if (primaryOverlay != nullptr && primaryOverlay->running) {
    primaryOverlay->running = false;
    if (!primaryOverlay->ticking) primaryOverlay->stopTarget();
  }
  gui_GadgetDialog::close();
}

void gui_OverlayHolder::command(jint code, jint value, java_lang_Object* obj) {
  if (code >= gui_Overlay::firstAction && code <= gui_Overlay::lastAction) {
    if (primaryOverlay != nullptr) primaryOverlay->command(code, value, obj);
    return;
  }
  gui_GadgetDialog::command(code, value, obj);
}

void gui_OverlayHolder::resetChildren() { resetRange(gui_Overlay::firstAction, gui_Overlay::lastAction); }
