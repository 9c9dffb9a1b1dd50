// The shell's start, load, run and exit sequences, the peer's small
// services and the exit hooks. The crash report is in LoaderCrashReport.cpp,
// the splash pictures in LoaderSplash.cpp, links in LoaderLinks.cpp, the
// single-instance lock in LoaderInstance.cpp, and the calls into the window
// thread, the display modes and the registry in LoaderWindowGlue.cpp.
#include "platform/loader/LoaderApp.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "lib/java/awt/Dimension.h"
#include "lib/java/lang/System.h"
#include "lib/java/net/URL.h"
#include "platform/Parameters.h"
#include "platform/ZipResources.h"
#include "runtime/Startup.h"

J_DEFINE_CLASS_IMPLEMENTING(rt_loader_LoaderApp, java_lang_Object, rt_loader_LoaderPeer,
                            rt_loader_LoaderApp::clinit)

rt_loader_LoaderApp* rt_loader_LoaderApp::application;
jlong rt_loader_LoaderApp::windowHandle;
java_lang_String* rt_loader_LoaderApp::preparedLink;
jint rt_loader_LoaderApp::preparedWidth;
jint rt_loader_LoaderApp::preparedHeight;
java_lang_String* rt_loader_LoaderApp::capturedLink;
void (*rt_loader_LoaderApp::exitHooks[maxExitHooks])();
jint rt_loader_LoaderApp::exitHookCount;

void rt_loader_LoaderApp::clinit() {
  application = nullptr;
  windowHandle = 0;
  preparedLink = nullptr;
  preparedWidth = 0;
  preparedHeight = 0;
  capturedLink = nullptr;
}

rt_loader_LoaderApp::rt_loader_LoaderApp()
    : productSplashTime(defaultSplashTime),
      publisherSplashTime(defaultSplashTime),
      splashEnd(0),
      programName(nullptr),
      loadable(nullptr),
      running(false),
      splashImages(nullptr),
      publisherSplash(nullptr),
      preferences(nullptr),
      dataDirectory(nullptr),
      screen(nullptr),
      dataDirectoryPath(nullptr) {}

// ---- main -----------------------------------------------------------------

void rt_loader_LoaderApp::main(jStringArray*) {
  productSplashTime = defaultSplashTime;
  publisherSplashTime = defaultSplashTime;
  application = this;
  // DPI awareness needs no call here: SDL reports sizes in pixels.
  programName = jStringFromAnsi(programNameText, jint(__builtin_strlen(programNameText)));
  try {
    init();
    run();
  } catch (java_lang_Throwable* error) {
    reportError(error, nullptr);
  }
  exit(1);
}

// ---- init -----------------------------------------------------------------

void rt_loader_LoaderApp::init() {
  makeProgramDirectoryCurrent();
  openDataDirectory();
  logCollectorWarningsBesideReports();
  openPreferences();
  keepSingleInstance();
  // The window thread starts first: it is the one that opens the display,
  // and the screen's modes are read from what it found. Its window stays
  // hidden until the layout below.
  startWindowThread();
  chooseScreenModes();
  if (preferences != nullptr) preferences->setInt("hwnd"_j, jint(windowHandle));
  loadWindowIcons();
  layoutWindow();
  createSplash();
  showFirstSplash();
}

// Relative files such as the crash report land in the program directory.
void rt_loader_LoaderApp::makeProgramDirectoryCurrent() {
  java_lang_String* directory = getProgramDirectory();
  if (chdir(directory->toAnsi()) != 0) {
    // The directory the program was started in stays current.
  }
}

void rt_loader_LoaderApp::logCollectorWarningsBesideReports() {
  java_lang_String* folder = reportFolder();
  jSetCollectorLogFolder(folder == nullptr ? nullptr : folder->toAnsi());
}

void rt_loader_LoaderApp::showFirstSplash() {
  if (splashImages == nullptr || isWindowShown()) return;
  showWindow(1, false);
  setWindowShown(true);
  pumpEvents();
}

// ---- load -----------------------------------------------------------------

jboolean rt_loader_LoaderApp::load() {
  setCursor(3);
  showPublisherSplash();
  splashEnd = currentTimeMillis() + productSplashTime;
  rt_loader_Loadable* component = openArchiveAndLoad();
  if (component == nullptr) return false;
  waitForProductSplash();
  startComponent(component);
  replayMissedEvents();
  invalidateWindow();
  return true;
}

void rt_loader_LoaderApp::showPublisherSplash() {
  if (publisherSplash == nullptr) {
    if (productSplashTime != 0 && switchedModeAtStart()) productSplashTime += modeSwitchSplashBonus;
    return;
  }
  if (switchedModeAtStart()) publisherSplashTime += modeSwitchSplashBonus;
  sleepUntil(currentTimeMillis() + publisherSplashTime, publisherSplashTime);
  publisherSplash = nullptr;
  invalidateWindow();
  pumpEvents();
}

// The loaded component, or null when its load reported failure.
rt_loader_Loadable* rt_loader_LoaderApp::openArchiveAndLoad() {
  jbyteArray* archive = loadBinResource("dl.bin"_j);
  if (archive == nullptr) jThrow(jnew<java_lang_RuntimeException>("RNF: dl.bin"_j));
  rt_ZipResources* resources = rt_ZipResources::fromScrambledArchive(archive);
  rt_loader_Loadable* component = createLoadable(resources);
  return component->load() ? component : nullptr;
}

void rt_loader_LoaderApp::waitForProductSplash() {
  if (splashImages != nullptr) {
    sleepUntil(splashEnd, productSplashTime);
  } else if (!isWindowShown()) {
    showWindow(1, false);
    setWindowShown(true);
    pumpEvents();
  }
}

// From here on every event and paint goes to the component.
void rt_loader_LoaderApp::startComponent(rt_loader_Loadable* component) {
  setCursor(0);
  component->start();
  loadable = component;
  splashImages = nullptr;
}

// ---- run ------------------------------------------------------------------

void rt_loader_LoaderApp::run() {
  if (!load()) return;
  running = true;
  loadable->run();
}

void rt_loader_LoaderApp::sleepUntil(jint deadline, jint longestWait) {
  for (;;) {
    jint left = deadline - currentTimeMillis();
    if (left <= 0 || left > longestWait) return;
    pumpEvents();
    if (java_lang_System::clockIsStepped()) {
      java_lang_System::advanceSteppedClock(std::min(left, jint(100)));
      continue;
    }
    timespec pause = {0, 100 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

jint rt_loader_LoaderApp::getSplashRemaining() {
  jint left = splashEnd - currentTimeMillis();
  return left > productSplashTime ? 0 : left;
}

jint rt_loader_LoaderApp::currentTimeMillis() {
  return jint(uint32_t(uint64_t(java_lang_System::monotonicMillis())));
}

// ---- exit -----------------------------------------------------------------

void rt_loader_LoaderApp::exit(jint code) {
  forgetWindowHandle();
  if (isWindowShown()) {
    showWindow(0, false);
    setWindowShown(false);
  }
  leaveFullScreenForExit();
  runExitHooks();
  java_lang_System::out->flush();
  java_lang_System::err->flush();
  fflush(nullptr);
  // The window thread is still inside its loop; ending the process ends it.
  _exit(code);
}

// A preferences file that cannot be written must not stop the exit.
void rt_loader_LoaderApp::forgetWindowHandle() {
  if (preferences == nullptr) return;
  rt_Parameters* closing = preferences;
  preferences = nullptr;
  try {
    closing->set("hwnd"_j, nullptr);
  } catch (java_lang_RuntimeException*) {
  }
}

void rt_loader_LoaderApp::addExitHook(void (*hook)()) {
  if (hook == nullptr || exitHookCount >= maxExitHooks) return;
  exitHooks[exitHookCount++] = hook;
}

void rt_loader_LoaderApp::runExitHooks() {
  while (exitHookCount > 0) {
    void (*hook)() = exitHooks[--exitHookCount];
    try {
      hook();
    } catch (java_lang_Throwable*) {
      // The program ends anyway.
    }
  }
}

// ---- the peer's small services ----------------------------------------------

java_net_URL* rt_loader_LoaderApp::makeURL(java_lang_String* spec) {
  return jnew<java_net_URL>(nullptr, spec);
}

java_awt_Dimension* rt_loader_LoaderApp::getSize() {
  return jnew<java_awt_Dimension>(contentWidth, contentHeight);
}

rt_Parameters* rt_loader_LoaderApp::getParameters() { return jnew<rt_FileParameters>(); }
