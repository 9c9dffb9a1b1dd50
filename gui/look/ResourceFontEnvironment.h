// Fonts and looks built straight from a resource set, without caches, a
// component or a window: for the build-time data check and for tests that
// load the game's own fonts.
#pragma once
#include "gui/look/FontEnvironment.h"

class rt_Resources;

class gui_look_ResourceFontEnvironment : public gui_look_FontEnvironment {
  J_CLASS(gui_look_ResourceFontEnvironment)

public:
  explicit gui_look_ResourceFontEnvironment(rt_Resources* resources) : resources(resources) {}

  java_lang_Object* getLook(jint kind, java_lang_String* spec) override { return makeLook(kind, spec); }
  java_lang_Object* getResource(java_lang_String* name) override;
  // Nothing to report to.
  void logError(java_lang_Throwable*, java_lang_String*) override {}

  rt_Resources* resources;
};
