/*
 * Resolves the gadget a component shows itself through, then hands it to attach with the shell's
 * environment.
 */
#include "game/sp/GameComponent.h"

#include "game/sp/Game.h"
#include "gui/Overlay.h"

J_DEFINE_CLASS(sp_GameComponent, java_lang_Object, nullptr)

void sp_GameComponent::init(sp_Game* owner, jint childId) {
  gui_Gadget* shownBy = childId == 0 ? owner->host : owner->host->findChildById(childId);
  attach(owner, shownBy, owner->environment);
}
