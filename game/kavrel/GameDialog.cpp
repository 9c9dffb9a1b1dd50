/*
 * Puts away the game's hint bubble before the base dialog handles a report or a mouse press,
 * finding the game through the dialog's environment on each call.
 */
#include "game/kavrel/GameDialog.h"

#include "game/kavrel/Game.h"
#include "gui/GadgetComponent.h"
#include "gui/GadgetEnvironment.h"

J_DEFINE_CLASS(kavrel_GameDialog, gui_GadgetDialog, nullptr)

kavrel_Game* kavrel_GameDialog::gameOf(gui_GadgetEnvironment* environment) {
  if (environment == nullptr || environment->component == nullptr) return nullptr;
  gui_OverlayTarget* target = environment->component->findTarget(false);
  // The target may be another kind of overlay, so its class is checked before the cast.
  return target != nullptr && jInstanceOf(target, &kavrel_Game::classRecord) ? static_cast<kavrel_Game*>(target)
                                                                              : nullptr;
}

void kavrel_GameDialog::hideHintBubble() {
  if (kavrel_Game* game = gameOf(environment)) game->hideHintBubble();
}

void kavrel_GameDialog::command(jint code, jint value, java_lang_Object* obj) {
  hideHintBubble();
  gui_GadgetDialog::command(code, value, obj);
}

void kavrel_GameDialog::mouseEvent(jint eventId, jint modifiers, jint x, jint y) {
  // Only the press counts; other mouse events leave the bubble standing.
  if (eventId == MOUSE_PRESSED) hideHintBubble();
  gui_GadgetDialog::mouseEvent(eventId, modifiers, x, y);
}
