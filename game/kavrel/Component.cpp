/*
 * Adds the game's own gadget types to the framework's component. The constructor registers each
 * type number under a name, and createGadget turns the number into an object built on the
 * component's environment. Types not handled here go on to the base class, so the framework's
 * gadgets keep working.
 */
#include "game/kavrel/Component.h"

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"
#include "game/kavrel/GameDialog.h"
#include "game/kavrel/HighScoreGadget.h"
#include "game/kavrel/LevelGadget.h"
#include "game/kavrel/LoadGame.h"
#include "game/kavrel/NewGame.h"
#include "game/kavrel/Options.h"
#include "gui/control/Static.h"

J_DEFINE_CLASS(kavrel_Component, sp_SPComponent, nullptr)

kavrel_Component::kavrel_Component(rt_loader_LoaderPeer* peer, rt_Resources* resources)
    : sp_SPComponent(peer, resources) {
  // A type registered here needs its case in createGadget as well; without one the request would
  // end up in the base class.
  registerGadgetType(TYPE_NEW_GAME, "NewGame"_j);
  registerGadgetType(TYPE_LOAD_GAME, "LoadGame"_j);
  registerGadgetType(TYPE_LEVEL, "Level"_j);
  registerGadgetType(TYPE_HIGH_SCORE, "HighScore"_j);
  registerGadgetType(TYPE_BUBBLE_HELP, "BubbleHelp"_j);
  registerGadgetType(TYPE_BUBBLE_ANIM, "BubbleAnim"_j);
  registerGadgetType(TYPE_MAIN_MENU, "MainMenu"_j);
}

gui_Gadget* kavrel_Component::createGadget(jint type, jint id, java_lang_String* name) {
  switch (type) {
    case TYPE_NEW_GAME:
      return jnew<kavrel_NewGame>(environment, id, name);
    case TYPE_LOAD_GAME:
      return jnew<kavrel_LoadGame>(environment, id, name);
    case TYPE_MAIN_MENU:
      return jnew<kavrel_GameDialog>(environment, id, name);
    case TYPE_HIGH_SCORE:
      return jnew<kavrel_HighScoreGadget>(environment, id, name);
    case TYPE_LEVEL:
      return jnew<kavrel_LevelGadget>(environment, id, name);
    case TYPE_BUBBLE_HELP:
      return jnew<kavrel_BubbleHelp>(environment, id, name);
    case TYPE_BUBBLE_ANIM:
      return jnew<kavrel_BubbleAnim>(environment, id, name);
    default:
      return sp_SPComponent::createGadget(type, id, name);
  }
}

gui_Gadget* kavrel_Component::createCustomGadget(jint type, jint id, java_lang_String* name) {
  // The options gadget uses the framework's type number, so it is chosen here and not registered
  // in the constructor.
  if (type == sp_SPComponent::TYPE_OPTIONS) return jnew<kavrel_Options>(environment, id, name);
  return sp_SPComponent::createCustomGadget(type, id, name);
}
