// The base of every component of a game: the game shell that owns it, the
// gadget it shows itself through and the gadget environment they share.
#pragma once
#include "runtime/J.h"

class sp_Game;
class gui_Gadget;
class gui_GadgetEnvironment;

class sp_GameComponent : public java_lang_Object {
  J_CLASS(sp_GameComponent)

public:
  sp_GameComponent() : game(nullptr), gadget(nullptr), environment(nullptr) {}

  // Attaches the component. The shell picks the gadget: its overlay, or the
  // overlay's child with the component's id (null when the layout has none).
  void attach(sp_Game* owner, gui_Gadget* shownBy, gui_GadgetEnvironment* shared) {
    game = owner;
    gadget = shownBy;
    environment = shared;
  }

  // Attaches the component to game: its overlay (childId 0) or that
  // overlay's child childId.
  void init(sp_Game* owner, jint childId);

  sp_Game* game;
  gui_Gadget* gadget;
  gui_GadgetEnvironment* environment;
};
