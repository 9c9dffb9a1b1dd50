// The game's gadget component: the framework's, with the game's gadget
// types 33 to 39 (high-score row, new game, load game, bubble help and
// animation, level row, main menu).
#pragma once
#include "game/sp/SPComponent.h"

class kavrel_Component : public sp_SPComponent {
  J_CLASS(kavrel_Component)

public:
  static constexpr jint TYPE_HIGH_SCORE = 33;
  static constexpr jint TYPE_NEW_GAME = 34;
  static constexpr jint TYPE_LOAD_GAME = 35;
  static constexpr jint TYPE_BUBBLE_HELP = 36;
  static constexpr jint TYPE_BUBBLE_ANIM = 37;
  static constexpr jint TYPE_LEVEL = 38;
  static constexpr jint TYPE_MAIN_MENU = 39;

  kavrel_Component(rt_loader_LoaderPeer* peer, rt_Resources* resources);

  gui_Gadget* createGadget(jint type, jint id, java_lang_String* name) override;
  gui_Gadget* createCustomGadget(jint type, jint id, java_lang_String* name) override;
};
