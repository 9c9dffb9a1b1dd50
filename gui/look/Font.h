// A font measures and draws runs of UTF-16 characters. Its glyphs come from
// a bitmap font, from a system font, or from both: characters the bitmap
// font lacks are then measured and drawn with the system font.
//
// System-font text is rendered into one shared 800 x 80 bitmap with a
// 2-pixel margin and blended from there in the text colour, so a run never
// covers more than that. A rendered run is kept per font (by its text and
// the grey level it was rendered at), so an unchanged label is rendered
// once and afterwards only blended.
#pragma once
#include "gui/LookComponent.h"

class gui_GC;
class gui_GadgetEnvironment;
class gui_GadgetParameters;
class gui_look_FontEnvironment;
class gui_look_MCFont;
class rt_image_Image;
class util_AsynHashtable;

namespace os {
class SystemFont;
}

class gui_look_Font : public gui_LookComponent {
  J_CLASS(gui_look_Font)

public:
  static constexpr jint TEXT_WIDTH = 800;
  static constexpr jint TEXT_HEIGHT = 80;
  // Rendered runs kept per font before the store starts afresh.
  static constexpr jint MAX_KEPT_RUNS = 256;

  // "name,style,size[/sx[/sy]],height,ascent,antialias" for a system font
  // (style 1 bold, 2 italic); a name "!" and a bitmap font for a bitmap font only;
  // "bitmapfont+font" for a bitmap font over a system font.
  static gui_look_Font* fromSpec(gui_look_FontEnvironment* env, java_lang_String* spec);
  // From the keys "name" (absent, empty or "-": none), "style", "size",
  // "h", "y" and "aa".
  static gui_look_Font* fromParameters(gui_GadgetEnvironment* env, gui_GadgetParameters* params);

  gui_look_Font() = default;

  jint charsWidth(const jchar* chars, jint length);
  jint charsWidth(jcharArray* chars, jint offset, jint length) { return charsWidth(chars->data + offset, length); }
  // Draws with the baseline at y; width 0 has the run measured. Returns
  // the distance advanced.
  jint drawChars(gui_GC* gc, const jchar* chars, jint length, jint x, jint y, jint width);
  jint drawChars(gui_GC* gc, jcharArray* chars, jint offset, jint length, jint x, jint y, jint width) {
    return drawChars(gc, chars->data + offset, length, x, y, width);
  }
  jboolean hasGlyph(jchar c);

  os::SystemFont* system = nullptr;
  gui_look_MCFont* bitmap = nullptr;
  jint baselineShift = 0;
  gui_look_FontEnvironment* environment = nullptr;
  jboolean colourFont = false;
  jint lineHeight = 0;
  jint ascent = 0;
  jint size = 0;
  jint underlineOffset = 1;
  jint underlineThickness = 1;
  jint shadowX = 0;
  jint shadowY = 0;
  jint antialias = 0;
  util_AsynHashtable* renderedRuns = nullptr;

  static util_AsynHashtable* familyAliases;
  // The shared text bitmap every environment's text image shows.
  static rt_image_Image* textBitmap;

  static void clinit();

private:
  void readSystemFont(java_lang_String* name, jint style, java_lang_String* sizeText, java_lang_String* height,
                      java_lang_String* ascentText, java_lang_String* antialiasText);
  void readBitmapOnly(gui_look_FontEnvironment* env, java_lang_String* bitmapSpec, jint style,
                      java_lang_String* sizeText, java_lang_String* height, java_lang_String* ascentText);
  void readSizeAndShadow(java_lang_String* sizeText, jint defaultSize, jboolean bold);
  void copySystemPart(gui_look_Font* other);
  void useBitmap(gui_look_MCFont* font);
  jint systemWidth(const jchar* chars, jint length);
  void drawSystemRun(gui_GC* gc, const jchar* chars, jint length, jint x, jint y, jint width);
  rt_image_Image* renderedRun(const jchar* chars, jint length, jint width, jint grey);
};
