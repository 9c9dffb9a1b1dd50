// The application object of the game: the shell's one subclass.
#pragma once
#include "gui/Timeable.h"
#include "platform/loader/LoaderApp.h"

class kavrel_App : public rt_loader_LoaderApp {
  J_CLASS(kavrel_App)

public:
  // Creates the application object and enters the shell.
  static void main(jStringArray* args);

  // The game for the play-field overlay (owner).
  java_lang_Object* createObject(java_lang_Object* owner, java_lang_String* className) override;
  void createSplash() override;
  rt_loader_Loadable* createLoadable(rt_Resources* resources) override;

  // A build without the splash pictures (no ImageMagick to draw them)
  // starts without a splash.
  static jboolean hasSplashPictures();
  // At exit the audio device is shut down.
  static void shutDownAudio();
};

// The test hook of the program: with TARNWICK_EXIT_AFTER_MS set, the
// program ends with code 0 once that many milliseconds have passed since
// its component was made.
class kavrel_App_ExitTimer : public java_lang_Object, public gui_Timeable {
  J_CLASS(kavrel_App_ExitTimer)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, gui_Timeable)

public:
  explicit kavrel_App_ExitTimer(rt_loader_LoaderApp* shell) : shell(shell) {}

  void tick(gui_Timer* timer) override;

  // The limit in ms, or -1 when it is not set or not a number of at most
  // nine digits.
  static jint exitAfterFromEnvironment();

  rt_loader_LoaderApp* shell;
};
