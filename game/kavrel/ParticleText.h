// Text particles drawn with the look framework's text styles: the styles of
// the graphics file's "style" section, painted into the particles' atlas.
#pragma once
#include "game/kavrel/Particles.h"

class gui_GadgetEnvironment;

class kavrel_ParticleText : public kavrel_Particles_Text {
  J_CLASS(kavrel_ParticleText)

public:
  explicit kavrel_ParticleText(gui_GadgetEnvironment* environment) : environment(environment) {}

  // A gui_look_TextStyle, or null when the style names no font.
  java_lang_Object* loadStyle(rt_Parameters* graphics, java_lang_String* name) override;
  jint lineHeight(java_lang_Object* style) override;
  void measure(java_lang_Object* style, java_lang_String* text, jintArray* widths) override;
  // g is the particles' atlas, a drawing context.
  void paint(rt_image_Graphics* g, java_lang_Object* style, java_lang_String* text, jint x, jint y) override;

  gui_GadgetEnvironment* environment;
};
