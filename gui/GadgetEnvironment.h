// What all gadgets of one component share: the archive with '%' expansion,
// the variable parameters, the caches of looks built from description
// strings, the timer queue, a mixer for interface sounds, the root, the
// gadget clock, the locale, the clipboard, the error log with burst
// suppression, and links.
#pragma once
#include "gui/look/FontEnvironment.h"

class audio_Audio;
class gui_GadgetComponent;
class gui_GadgetContainerRoot;
class gui_GadgetResources;
class gui_Timeable;
class gui_Timer;
class gui_TimerThread;
class gui_URL;
class gui_VariableParameters;
class java_util_Locale;
class rt_Parameters;
class rt_Resources;
class util_AsynHashtable;

class gui_GadgetEnvironment : public gui_look_FontEnvironment {
  J_CLASS(gui_GadgetEnvironment)

public:
  static constexpr jint lookKinds = 6;
  // Errors closer together than this belong to one burst.
  static constexpr jint burstGap = 15000;
  static constexpr jint clockStep = 20;  // gadget clock per root tick

  gui_GadgetEnvironment(gui_GadgetComponent* component, rt_Resources* archive, gui_VariableParameters* parameters);

  // The parameter files ("params" and its includes) and the language.
  void loadParameters();
  // The shared object of that kind for spec; null for null, "" and "-".
  java_lang_Object* getLook(jint kind, java_lang_String* spec) override;
  java_lang_Object* getResource(java_lang_String* name) override;
  jint lookClock() override { return clock; }
  void openLink(gui_URL* link) override { showDocument(link); }
  gui_Timer* createTimer(gui_Timeable* target, jint interval);

  // Rate-limited: the first error of a burst in full, the second as
  // "suppressing: " and its context, the rest counted and reported as
  // "supressed: #" and the count when the next burst begins.
  void logError(java_lang_Throwable* error, java_lang_String* context) override;

  // The clipboard's text, or null when there is none or it cannot be read.
  java_lang_String* getClipboardText();
  // False when the clipboard cannot be written.
  jboolean setClipboardText(java_lang_String* text);

  // "address" or "address,target"; a leading '%' names a variable that
  // holds the link. Null for null or an empty link.
  gui_URL* parseURL(java_lang_String* spec);
  // Opens a link that is not blocked through the shell.
  void showDocument(gui_URL* link);

  // The clock the error bursts are timed by (ms).
  virtual jlong errorClock();

  gui_GadgetResources* resources;
  gui_VariableParameters* parameters;
  jint errorCount = 0;
  jint lastErrorTime = 0;
  gui_GadgetComponent* component;
  jArray<util_AsynHashtable*>* lookCaches;
  gui_TimerThread* timers;
  audio_Audio* audio;
  gui_GadgetContainerRoot* root = nullptr;
  rt_Parameters* preferences = nullptr;
  jint clock = 0;
  java_util_Locale* locale = nullptr;

private:
  void report(java_lang_Throwable* error, java_lang_String* text);
};
