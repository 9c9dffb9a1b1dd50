// The program's end-to-end hook: with TARNWICK_SCRIPT naming a file, the
// program drives itself from it, pushing SDL input events (keys, text, the
// mouse, the window's close button, focus) at the times the script gives;
// with TARNWICK_STATE naming a file, it writes the game's state there as
// key=value lines whenever the state changes. Neither is read otherwise,
// so a player never meets them. The README's developer section lists the
// commands and the keys.
#pragma once
#include "gui/Timeable.h"

class gui_GadgetComponent;
class rt_loader_LoaderApp;

class kavrel_App_Script : public java_lang_Object, public gui_Timeable {
  J_CLASS(kavrel_App_Script)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, gui_Timeable)

public:
  static constexpr jint frameMs = 20;
  // A script that fails (a command it does not know, a wait that times
  // out, an expectation that does not hold) ends the program with this code.
  static constexpr jint failureCode = 3;

  kavrel_App_Script(rt_loader_LoaderApp* shell, gui_GadgetComponent* component)
      : shell(shell), component(component) {}

  // Starts the hook when either variable is set; the script's file must
  // read, else the program ends at once with failureCode.
  static void startFromEnvironment(rt_loader_LoaderApp* shell, gui_GadgetComponent* component);

  // Once per frame: the state dump, then the script's next commands.
  void tick(gui_Timer* timer) override;
  void advance();

  rt_loader_LoaderApp* shell;
  gui_GadgetComponent* component;
};
