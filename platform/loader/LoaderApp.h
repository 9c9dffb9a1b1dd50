// The application shell: one object per process (the game's application is
// its only subclass). It makes the program directory current, opens the
// per-user data directory and the preferences, keeps a single running
// instance, starts the window thread, shows the splash screens, opens the
// built-in archive, asks the application for its component, and then runs
// the component's frame loop on the main thread until the program ends
// through exit, the one way out.
//
// The shell is also the component's peer (open a link, write the crash
// report, the content size, the start parameters).
//
// Event identifiers (handleEvent's id): window 201 closing, 202 closed,
// 203 iconified, 204 deiconified, 205 activated, 206 deactivated, 220 full
// screen on, 221 full screen off; keys 400 typed, 401 pressed, 402 released;
// mouse 501 pressed, 502 released, 503 moved, 504 entered, 505 exited,
// 506 dragged, 507 wheel; focus 1004 gained, 1005 lost. Modifier bits:
// Shift 1, Ctrl 2, right button 4, Alt 8, left button 16.
#pragma once
#include "platform/loader/Loadable.h"
#include "platform/loader/LoaderImage.h"
#include "platform/loader/LoaderPeer.h"

class gui_InitStringTokenizer;
class java_io_PrintStream;
class java_io_PrintWriter;
class rt_DataDir;
class rt_Parameters;
class rt_Resources;
class rt_loader_Screen;

class rt_loader_LoaderApp : public java_lang_Object, public rt_loader_LoaderPeer {
  J_RECORD(rt_loader_LoaderApp)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, rt_loader_LoaderPeer)

public:
  static constexpr jint contentWidth = 800;
  static constexpr jint contentHeight = 600;
  static constexpr jint defaultSplashTime = 3000;
  // Added to the first splash when the display mode was switched at start,
  // so the monitor has settled before the pictures go.
  static constexpr jint modeSwitchSplashBonus = 3000;

  rt_loader_LoaderApp();

  // ---- what the application supplies ----
  // An object a layout names (the overlay's target).
  virtual java_lang_Object* createObject(java_lang_Object* owner, java_lang_String* className) = 0;
  // Builds the splash pictures; applications forward to splashBody.
  virtual void createSplash() = 0;
  // The main component over the archive.
  virtual rt_loader_Loadable* createLoadable(rt_Resources* resources) = 0;

  // ---- the peer ----
  java_net_URL* makeURL(java_lang_String* spec) override;
  jboolean isActive() override { return true; }
  void showDocument(java_net_URL* url, java_lang_String* target) override;
  void reportError(java_lang_Throwable* error, java_lang_String* context) override;
  java_awt_Dimension* getSize() override;
  rt_Parameters* getParameters() override;

  // ---- start, load, run, exit ----
  // Never returns (args are ignored).
  [[noreturn]] void main(jStringArray* args);
  void init();
  // False when the component's load failed.
  jboolean load();
  void run();
  // The only way the program ends once the shell runs.
  [[noreturn]] void exit(jint code);
  // Pumps events while waiting; a deadline further away than longestWait (a
  // clock jump) ends the wait at once.
  void sleepUntil(jint deadline, jint longestWait);
  // True unless the window is shown, active and not minimised.
  static jboolean isPaused();
  // Splash end minus now; 0 when that exceeds the product splash time.
  jint getSplashRemaining();

  // ---- splash screens ----
  // The shell's own body of createSplash.
  void splashBody();
  // Flattens the pictures into one 800 by 600 canvas (two or more only).
  void composeSplash(jArray<rt_loader_LoaderImage*>* images);
  // Paints the current splash (the publisher's, else the product pictures)
  // while there is no component.
  void paintSplash(OsFrame* device);

  // ---- window services: the window thread's (rt_loader_LoaderApp_1) and
  // the screen's, reached from here (LoaderWindowGlue.cpp) ----
  static void startWindowThread();
  static void pumpEvents();
  // 0 hide, 1 normal, 6 minimise; update repaints at once.
  static void showWindow(jint command, jboolean update);
  static void invalidateWindow();
  // A negative number means no cursor (0 arrow, 3 wait, ...).
  static void setCursor(jint number);
  void layoutWindow();
  // The window-event rules for 201-206, 220 and 221, then the loadable.
  static jint handleWindowEvent(jint id, jint arg);
  // mode > 0 on, 0 off, < 0 toggle, keeping the distorted choice.
  void setFullScreen(jint mode);
  // Leaves a full screen at exit without touching the stored preference.
  void leaveFullScreenForExit();
  void chooseScreenModes();
  void loadWindowIcons();
  static jboolean isWindowShown();
  static void setWindowShown(jboolean shown);
  // Whether a second instance asked this one to come to the front since
  // the last call.
  static jboolean takeRaiseRequest();

  // ---- links ----
  // Starts the registered program of the extension (the url's own when
  // null) with the url; a start failure is printed to errorSink when given.
  static void openWithRegisteredProgram(java_lang_String* url, java_lang_String* extension,
                                        java_io_PrintStream* errorSink);
  // The popup browser window; there is none here, so this reports failure
  // and the caller opens the link externally.
  static jboolean showPopupBrowser(java_lang_String* url, jint width, jint height);
  static java_lang_String* getBrowserNewWindowURL();
  // What the window thread hands back to the main thread: first word 1 the
  // prepared popup link, 0 the captured one.
  static void openPopupLinkExternally(jint which);
  // Only http, https and file links are handed to the browser.
  static jboolean isOpenableLink(java_lang_String* url);

  // ---- resources, directories, clock ----
  // The executable's built-in resource, copied into a new array; null when
  // there is none.
  static jbyteArray* loadBinResource(java_lang_String* name);
  // The executable's directory ("." when it cannot be found).
  static java_lang_String* getProgramDirectory();
  // The executable's path, or null.
  static java_lang_String* getModuleFileName();
  // Whether the screen shows a switched display mode full screen.
  jboolean isSwitchedFullScreen();
  // The display mode was switched at start (the first splash stays longer).
  jboolean switchedModeAtStart();
  // Milliseconds of the monotonic clock, as the 32-bit counter the shell's
  // deadlines use (it wraps; compare differences).
  static jint currentTimeMillis();

  // ---- exit hooks ----
  // Layers above the shell (the audio device) register what must run at
  // exit; hooks run once, newest first, and a throwable from one is ignored.
  static constexpr jint maxExitHooks = 8;
  static void addExitHook(void (*hook)());
  static void runExitHooks();

  // ---- fields ----
  // The window state (shown, active, minimised, focus, pointer, content
  // offset, expected client size) is the window thread's, in
  // rt_loader_LoaderApp_1; the full-screen wish and the mode switch at start
  // are the screen's.
  jint productSplashTime;
  jint publisherSplashTime;
  jint splashEnd;
  java_lang_String* programName;
  rt_loader_Loadable* loadable;
  jboolean running;
  jArray<rt_loader_LoaderImage*>* splashImages;
  rt_loader_LoaderImage* publisherSplash;
  rt_Parameters* preferences;
  rt_DataDir* dataDirectory;
  rt_loader_Screen* screen;
  // The per-user data directory's path (null when unknown).
  java_lang_String* dataDirectoryPath;

  // ---- shell-wide statics ----
  static rt_loader_LoaderApp* application;
  static jlong windowHandle;
  // The popup browser's link, its size, and the link it captured.
  static java_lang_String* preparedLink;
  static jint preparedWidth;
  static jint preparedHeight;
  static java_lang_String* capturedLink;

  static constexpr const char* productSplashList =
      "trwo.jpg;logo-kvt.png,>,>;logo-nqd.png,<,>;copyright.png,<120,>15;rosette.jpg,>,<,+";
  static constexpr const char* publisherSplashName = "wmr_splash.jpg";
  static constexpr const char* supportAddress = "support@pellorin.example";
  static constexpr const char* programNameText = "Tarnwick - Ossery";

  static void clinit();

private:
  void makeProgramDirectoryCurrent();
  void openDataDirectory();
  void logCollectorWarningsBesideReports();
  void openPreferences();
  void keepSingleInstance();
  void showFirstSplash();
  void showPublisherSplash();
  rt_loader_Loadable* openArchiveAndLoad();
  void waitForProductSplash();
  void startComponent(rt_loader_Loadable* component);
  void replayMissedEvents();
  void forgetWindowHandle();
  void writeCrashReport(java_io_PrintWriter* out, java_lang_Throwable* error,
                        java_lang_String* context);
  static bool runsFromBuildFolder();
  // Where the crash report and the collector's log go; null for the current
  // directory.
  java_lang_String* reportFolder();
  java_lang_String* errorLogPath();
  // One line on standard error naming the written report (made absolute).
  void tellWhereTheReportIs(java_lang_String* path);
  rt_loader_LoaderImage* readSplashEntry(gui_InitStringTokenizer* list, jboolean& composed);

  static void (*exitHooks[maxExitHooks])();
  static jint exitHookCount;
};
