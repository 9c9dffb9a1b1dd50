// What the looks need from the environment they are configured in: the
// shared objects built from description strings (images, fonts,
// backgrounds, icons, icon sets), the gadget clock that animations run by,
// the opening of links, and the 800 x 80 image that system-font text is
// rendered into before it is blended onto its target.
//
// The gadget environment derives from this class and overrides getLook with
// its caches (asking makeLook for whatever a cache lacks), lookClock with its
// gadget clock and openLink with the shell's document display.
#pragma once
#include "platform/Environment.h"

class gui_GadgetEnvironment;
class gui_URL;
class rt_image_Image;

class gui_look_FontEnvironment : public rt_Environment {
  J_RECORD(gui_look_FontEnvironment)

public:
  // The kinds of shared objects getLook hands out.
  static constexpr jint LOOK_RESOURCE = 0;
  static constexpr jint LOOK_FONT = 1;
  static constexpr jint LOOK_BITMAP_FONT = 2;
  static constexpr jint LOOK_BACKGROUND = 3;
  static constexpr jint LOOK_ICON = 4;
  static constexpr jint LOOK_ICON_SET = 5;

  // The shared object of that kind for a description: null for null, ""
  // and "-".
  virtual java_lang_Object* getLook(jint kind, java_lang_String* description) = 0;
  // The gadget clock in ms (advanced by 20 per root tick).
  virtual jint lookClock();
  // Shows the link's document; an environment without a shell does nothing.
  virtual void openLink(gui_URL* link);
  // The decoded resource of that name (an image, or the raw entry of a file
  // no decoder takes).
  virtual java_lang_Object* getResource(java_lang_String* name) = 0;

  // What a look cache that lacks a description stores for it: kind 0 the
  // resource, kinds 1 to 5 a font, bitmap font, background, icon or icon
  // set built from the description. Null for other kinds and for
  // descriptions that give nothing.
  java_lang_Object* makeLook(jint kind, java_lang_String* description);

  // The environment a gadget names, as the looks see it.
  static gui_look_FontEnvironment* of(gui_GadgetEnvironment* env);
  // The other way, for code that configures looks from a font environment
  // of its own (the gadget environment is one of these and nothing more).
  static gui_GadgetEnvironment* asGadgetEnvironment(gui_look_FontEnvironment* env);
  // The gadget clock of env, 0 without an environment.
  static jint clockOf(gui_GadgetEnvironment* env);

  // Made the first time a font is built in this environment; the pixels are
  // those of the shared text bitmap.
  rt_image_Image* textImage = nullptr;

protected:
  gui_look_FontEnvironment() = default;
};
