// What the application shell loads and runs: the gadget environment, the
// root of the gadget tree and the table of gadget class names. It turns
// the shell's events into gadget events, builds gadgets by type number and
// runs the frame loop on the main thread in steps of 20 ms: paint what is
// due, pump the window messages and run the due timers, then tick.
//
// Gadget types 0 to 27 are the toolkit's; the game's component adds its
// own from 28 up (registerGadgetType, createCustomGadget).
#pragma once
#include "platform/loader/Loadable.h"

class gui_Gadget;
class gui_GadgetContainerRoot;
class gui_GadgetEnvironment;
class gui_OverlayTarget;
class rt_Resources;
class rt_loader_LoaderApp;
class rt_loader_LoaderPeer;
class util_IntHashtable;

class gui_GadgetComponent : public rt_loader_Loadable {
  J_CLASS(gui_GadgetComponent)

public:
  // Gadget types.
  static constexpr jint TYPE_STATIC = 0;
  static constexpr jint TYPE_PANEL = 1;
  static constexpr jint TYPE_DIALOG = 2;
  static constexpr jint TYPE_OVERLAY = 3;
  static constexpr jint TYPE_ACTION = 4;
  static constexpr jint TYPE_BUTTON = 5;
  static constexpr jint TYPE_CANVAS = 6;
  static constexpr jint TYPE_CONTROL = 7;
  static constexpr jint TYPE_FRAME = 8;
  static constexpr jint TYPE_INPUT = 9;
  static constexpr jint TYPE_LABEL = 11;
  static constexpr jint TYPE_LIST = 12;
  static constexpr jint TYPE_LISTBOX = 13;
  static constexpr jint TYPE_LISTELEM = 14;
  static constexpr jint TYPE_MLINE = 15;
  static constexpr jint TYPE_MSTATE = 16;
  static constexpr jint TYPE_PASSWORD = 17;
  static constexpr jint TYPE_PROGBAR = 18;
  static constexpr jint TYPE_RADIO = 19;
  static constexpr jint TYPE_RADIOGRP = 20;
  static constexpr jint TYPE_SCROLLBAR = 21;
  static constexpr jint TYPE_SLIDER = 22;
  static constexpr jint TYPE_TIP = 23;
  static constexpr jint TYPE_URLBUTTON = 24;
  static constexpr jint TYPE_COUNTER = 25;
  static constexpr jint TYPE_DRAGGER = 27;
  static constexpr jint TYPE_OVERLAY_HOLDER = 26;
  static constexpr jint lastToolkitType = 27;

  static constexpr jint frameStep = 20;     // ms per tick
  static constexpr jint driftWindow = 200;  // ms of drift that is caught up

  gui_GadgetComponent(rt_loader_LoaderPeer* peer, rt_Resources* resources);

  // ---- the shell's slots ----
  jint handleEvent(jint id, jint modifiers, jint arg, jint when) override;
  void paint(OsFrame* device, jint x1, jint y1, jint x2, jint y2) override;
  void start() override;
  jboolean load() override;
  void run() override;

  // ---- the component's own ----
  virtual void setFullScreen(jint mode);
  virtual gui_Gadget* createGadget(jint type, jint id, java_lang_String* name);
  virtual gui_Gadget* createCustomGadget(jint type, jint id, java_lang_String* name);
  virtual jint handleWindowEvent(jint id);

  // Class names are matched upper-cased, here and at lookup.
  void registerGadgetType(jint type, java_lang_String* className);
  // The type registered for the class name, or -1.
  jint gadgetTypeOf(java_lang_String* className);
  gui_GadgetContainerRoot* createRoot(java_lang_String* rootName);
  gui_OverlayTarget* findTarget(jboolean runningOnly);
  // Clears the dialog-change flag, pumps the window messages, runs the due
  // timers.
  void step();
  // Paints and copies the due repaint rectangles.
  void paintFrame();
  // One pass of the frame loop at time now (ms); false once stopFlag is set.
  // Between passes the caller sleeps until nextTick.
  jboolean frame(jint now);
  // The name of the root's section: the application's class code and "gui".
  java_lang_String* rootSectionName();

  // How long the loop sleeps before the frame at now (tests).
  jint waitTimeForTest(jint now) { return waitTime(now); }

  // The clock the frame loop runs by (ms, wrapping).
  virtual jint frameClock();
  // Sleeps ms (0: gives the processor away once).
  virtual void sleepFor(jint ms);

  gui_GadgetEnvironment* environment;
  util_IntHashtable* classTable;
  gui_GadgetContainerRoot* root = nullptr;
  rt_loader_LoaderPeer* peer;
  rt_loader_LoaderApp* app;
  jint lastEventTime = 0;
  jboolean stopFlag = false;
  jboolean resyncFlag = false;
  jint nextTick = 0;  // planned time of the next tick

private:
  static jint nameHashOf(java_lang_String* className);
  void registerToolkitTypes();
  gui_Gadget* createToolkitGadget(jint type, jint id, java_lang_String* name);
  void openTopDialog();
  jint waitTime(jint now);
  void runTicks(jint now);
};
