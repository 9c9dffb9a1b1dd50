#include "game/kavrel/Component.h"

#include "game/kavrel/BubbleAnim.h"
#include "game/kavrel/BubbleHelp.h"

#include "gui/GadgetDialog.h"
#include "gui/control/Static.h"

J_DEFINE_CLASS(kavrel_Component, sp_SPComponent, nullptr)

kavrel_Component::kavrel_Component(rt_loader_LoaderPeer* peer, rt_Resources* resources)
    : sp_SPComponent(peer, resources) {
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
    case TYPE_LOAD_GAME:
    case TYPE_MAIN_MENU:
      return jnew<gui_GadgetDialog>(environment, id, name);
    case TYPE_BUBBLE_HELP:
      return jnew<kavrel_BubbleHelp>(environment, id, name);
    case TYPE_BUBBLE_ANIM:
      return jnew<kavrel_BubbleAnim>(environment, id, name);
    case TYPE_HIGH_SCORE:
    case TYPE_LEVEL:
      // Passive stand-ins until the game's own gadgets of these types exist.
      return jnew<gui_control_Canvas>(environment, id, name);
    default:
      return sp_SPComponent::createGadget(type, id, name);
  }
}

// The game's options dialog is the framework's until its own class joins.
gui_Gadget* kavrel_Component::createCustomGadget(jint type, jint id, java_lang_String* name) {
  return sp_SPComponent::createCustomGadget(type, id, name);
}
