#include "game/kavrel/App.h"

#include "audio/AudioDevice.h"
#include "game/kavrel/AppScript.h"
#include "game/kavrel/Component.h"
#include "game/kavrel/Game.h"
#include "gui/Overlay.h"
#include "gui/GadgetEnvironment.h"
#include "gui/Timer.h"
#include "lib/java/lang/System.h"
#include "os/EmbeddedResources.h"

J_DEFINE_CLASS(kavrel_App, rt_loader_LoaderApp, nullptr)
J_DEFINE_CLASS_IMPLEMENTING(kavrel_App_ExitTimer, java_lang_Object, gui_Timeable, nullptr)

void kavrel_App::main(jStringArray* args) {
  rt_loader_LoaderApp::addExitHook(shutDownAudio);
  jnew<kavrel_App>()->rt_loader_LoaderApp::main(args);
}

void kavrel_App::shutDownAudio() { audio_AudioDevice::shutdown(); }

// Every play-field overlay hosts the game, whatever class the layout names.
java_lang_Object* kavrel_App::createObject(java_lang_Object* owner, java_lang_String*) {
  if (owner == nullptr || !jInstanceOf(owner, &gui_Overlay::classRecord)) return nullptr;
  return jnew<kavrel_Game>(static_cast<gui_Overlay*>(owner));
}

jboolean kavrel_App::hasSplashPictures() {
  return os::findEmbeddedResource(publisherSplashName) != nullptr;
}

void kavrel_App::createSplash() {
  if (hasSplashPictures()) splashBody();
}

rt_loader_Loadable* kavrel_App::createLoadable(rt_Resources* resources) {
  auto* component = jnew<kavrel_Component>(this, resources);
  jint exitAfter = kavrel_App_ExitTimer::exitAfterFromEnvironment();
  if (exitAfter >= 0) component->environment->createTimer(jnew<kavrel_App_ExitTimer>(this), exitAfter)->start();
  kavrel_App_Script::startFromEnvironment(this, component);
  return component;
}

// ---- the test hook ----------------------------------------------------------------

jint kavrel_App_ExitTimer::exitAfterFromEnvironment() {
  java_lang_String* text = java_lang_System::getenv("TARNWICK_EXIT_AFTER_MS"_j);
  if (text == nullptr || text->count > 9) return -1;
  jint value = 0;
  for (jint i = 0; i < text->count; i++) {
    jchar c = text->chars[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void kavrel_App_ExitTimer::tick(gui_Timer*) { shell->exit(0); }
