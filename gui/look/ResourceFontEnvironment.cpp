/*
 * Passes each resource request straight to the given set and keeps no result.
 */
#include "gui/look/ResourceFontEnvironment.h"

#include "platform/Resources.h"

J_DEFINE_CLASS(gui_look_ResourceFontEnvironment, gui_look_FontEnvironment, nullptr)

java_lang_Object* gui_look_ResourceFontEnvironment::getResource(java_lang_String* name) { return resources->get(name); }
