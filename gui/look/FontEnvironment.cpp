/*
 * Builds the shared looks from their description strings and converts between the two views of an
 * environment. makeLook passes this environment on to the parser of the chosen kind, so that
 * parser can in turn ask it for the images or fonts it needs. The clock and link defaults serve an
 * environment without gadgets or a shell.
 */
#include "gui/look/FontEnvironment.h"

#include "gui/look/Bgnd.h"
#include "gui/look/Font.h"
#include "gui/look/Icon.h"
#include "gui/look/IconSet.h"
#include "gui/look/MCFont.h"

#include "gui/GadgetEnvironment.h"

J_DEFINE_CLASS(gui_look_FontEnvironment, rt_Environment, nullptr)

jint gui_look_FontEnvironment::lookClock() { return 0; }

void gui_look_FontEnvironment::openLink(gui_URL*) {}

java_lang_Object* gui_look_FontEnvironment::makeLook(jint kind, java_lang_String* description) {
  switch (kind) {
    case LOOK_RESOURCE:
      return getResource(description);
    case LOOK_FONT:
      return gui_look_Font::fromSpec(this, description);
    case LOOK_BITMAP_FONT:
      return gui_look_MCFont::fromSpec(this, description);
    case LOOK_BACKGROUND:
      return gui_look_Bgnd::fromSpec(this, description);
    case LOOK_ICON:
      return gui_look_Icon::fromSpec(this, description);
    case LOOK_ICON_SET:
      return gui_look_IconSet::fromSpec(this, description);
    default:
      return nullptr;
  }
}

gui_look_FontEnvironment* gui_look_FontEnvironment::of(gui_GadgetEnvironment* env) {
  return static_cast<gui_look_FontEnvironment*>(env);
}

// The gadget environment derives from this class alone, so both views of an
// environment share one address, and looks reach it only through of().
gui_GadgetEnvironment* gui_look_FontEnvironment::asGadgetEnvironment(gui_look_FontEnvironment* env) {
  return reinterpret_cast<gui_GadgetEnvironment*>(env);
}

jint gui_look_FontEnvironment::clockOf(gui_GadgetEnvironment* env) {
  // The cast keeps null as null, so the test below covers a gadget without an environment.
  gui_look_FontEnvironment* fonts = of(env);
  return fonts == nullptr ? 0 : fonts->lookClock();
}
