#include "game/kavrel/App.h"

#include <algorithm>

#include <time.h>

#include "audio/AudioDevice.h"
#include "lib/java/lang/System.h"
#include "os/EmbeddedResources.h"
#include "os/Frame.h"

J_DEFINE_CLASS(kavrel_App, rt_loader_LoaderApp, nullptr)
J_DEFINE_CLASS(kavrel_App_Placeholder, rt_loader_Loadable, nullptr)

void kavrel_App::main(jStringArray* args) {
  rt_loader_LoaderApp::addExitHook(shutDownAudio);
  jnew<kavrel_App>()->rt_loader_LoaderApp::main(args);
}

void kavrel_App::shutDownAudio() { audio_AudioDevice::shutdown(); }

java_lang_Object* kavrel_App::createObject(java_lang_Object*, java_lang_String*) { return nullptr; }

jboolean kavrel_App::hasSplashPictures() {
  return os::findEmbeddedResource(publisherSplashName) != nullptr;
}

void kavrel_App::createSplash() {
  if (hasSplashPictures()) splashBody();
}

rt_loader_Loadable* kavrel_App::createLoadable(rt_Resources* resources) {
  return jnew<kavrel_App_Placeholder>(this, resources);
}

// ---- the placeholder component ----------------------------------------------

jint kavrel_App_Placeholder::exitAfterFromEnvironment() {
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

jboolean kavrel_App_Placeholder::load() {
  exitAfter = exitAfterFromEnvironment();
  return true;
}

void kavrel_App_Placeholder::start() { startTime = rt_loader_LoaderApp::currentTimeMillis(); }

jint kavrel_App_Placeholder::handleEvent(jint id, jint, jint, jint) {
  if (id == 201 || id == 202) shell->exit(0);  // closing or closed
  return 0;
}

// The area asked for may reach past the content (full screen on a larger
// desktop); only the content is painted.
void kavrel_App_Placeholder::paint(OsFrame* device, jint x1, jint y1, jint x2, jint y2) {
  static uint32_t row[rt_loader_LoaderApp::contentWidth];
  for (uint32_t& pixel : row) pixel = uint32_t(background);
  x1 = std::max<jint>(x1, 0);
  y1 = std::max<jint>(y1, 0);
  x2 = std::min<jint>(x2, rt_loader_LoaderApp::contentWidth);
  y2 = std::min<jint>(y2, rt_loader_LoaderApp::contentHeight);
  for (jint y = y1; y < y2; y++) device->copyIn(x1, y, row, rt_loader_LoaderApp::contentWidth, 1, 0, 0, x2 - x1, 1);
}

void kavrel_App_Placeholder::run() {
  for (;;) {
    rt_loader_LoaderApp::pumpEvents();
    if (exitAfter >= 0 && rt_loader_LoaderApp::currentTimeMillis() - startTime >= exitAfter)
      shell->exit(0);
    timespec pause = {0, frameStep * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}
