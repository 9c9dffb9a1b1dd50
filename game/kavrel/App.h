// The application object of the game: the shell's one subclass.
#pragma once
#include "platform/loader/LoaderApp.h"

class kavrel_App : public rt_loader_LoaderApp {
  J_CLASS(kavrel_App)

public:
  // Creates the application object and enters the shell.
  static void main(jStringArray* args);

  // The game for the play-field overlay (none yet: null).
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String* className) override;
  void createSplash() override;
  rt_loader_Loadable* createLoadable(rt_Resources* resources) override;

  // A build without the splash pictures (no ImageMagick to draw them)
  // starts without a splash.
  static jboolean hasSplashPictures();
  // At exit the audio device is shut down.
  static void shutDownAudio();
};

// Stands in for the game's component until it is built: paints a plain
// screen and runs a frame loop that ends the program when the window is
// closed, or, for tests, once TARNWICK_EXIT_AFTER_MS milliseconds have
// passed since it started.
class kavrel_App_Placeholder : public rt_loader_Loadable {
  J_CLASS(kavrel_App_Placeholder)

public:
  static constexpr jint frameStep = 20;
  static constexpr jint background = jint(0xFF102030u);

  kavrel_App_Placeholder(rt_loader_LoaderApp* shell, rt_Resources* resources)
      : shell(shell), resources(resources), startTime(0), exitAfter(-1) {}

  jint handleEvent(jint id, jint modifiers, jint arg, jint when) override;
  void paint(OsFrame* device, jint x1, jint y1, jint x2, jint y2) override;
  void start() override;
  jboolean load() override;
  void run() override;

  // The test hook's time limit in ms, or -1 when it is not set or not a
  // number of at most nine digits.
  static jint exitAfterFromEnvironment();

  rt_loader_LoaderApp* shell;
  rt_Resources* resources;
  jint startTime;
  jint exitAfter;
};
