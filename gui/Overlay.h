// A container that hosts an overlay target: it paints the target into its
// inner area, under its own children, gives it the mouse events no child
// takes, keys and hot keys while no child has the focus, and commands from
// its children. The primary overlay of a holder owns the target's life:
// loaded when the root is configured, started when the holder opens,
// ticked by the root, stopped when the holder closes. Other overlays of the
// same holder show the primary target's picture for their own area.
#pragma once
#include "gui/ControllableGadgetContainer.h"

class gui_OverlayHolder;
class gui_OverlayTarget;

class gui_Overlay : public gui_ControllableGadgetContainer {
  J_CLASS(gui_Overlay)

public:
  // Commands in this range go to the game as actions.
  static constexpr jint firstAction = 100;
  static constexpr jint lastAction = 999;

  gui_Overlay(gui_GadgetEnvironment* environment, jint id, java_lang_String* name);

  jboolean contains(jint x, jint y) override;
  void reset() override;
  void command(jint code, jint value, java_lang_Object* obj) override;
  void configure(gui_GadgetParameters* params) override;
  void mouseEvent(jint eventId, jint modifiers, jint x, jint y) override;
  void keyEvent(jint eventId, jint modifiers, jint keyCode, jint keyChar) override;
  void paintArea(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2) override;
  gui_Gadget* findChildById(jint childId) override;
  void createChildren(gui_GadgetParameters* params) override;

  void loadTarget();
  void startTarget();
  void tickTarget(jboolean catchUp);
  void stopTarget();
  void paintTarget(gui_GC* gc, jint ax1, jint ay1, jint ax2, jint ay2);

  jboolean ticking = false;
  gui_Overlay* nextOverlay = nullptr;
  gui_OverlayTarget* target = nullptr;
  gui_OverlayHolder* holder = nullptr;
  jboolean running = false;
  gui_GC* targetGC = nullptr;

private:
  // The overlay whose target this one serves: itself, else the primary.
  gui_Overlay* serving();
  jboolean targetRuns();
  void createTarget(gui_GadgetParameters* params);
};
