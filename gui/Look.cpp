#include "gui/Look.h"

#include "lib/util/StringParser.h"

J_DEFINE_CLASS(gui_Look, gui_LookComponent, nullptr)

jint gui_Look::update(gui_Gadget*) { return 0; }

gui_Look* gui_Look::newInstance() { jThrowNoSuchMethodError(); }

jint gui_Look::measure(gui_Gadget*) { return 0; }

gui_Look* gui_Look::resolve(gui_Gadget*) { return this; }

jint gui_Look::parseColor(java_lang_String* text) {
  if (text == nullptr) return 0;
  return parseColorRange(text, 0, text->length());
}

// Six digits or fewer mean opaque: the value minus 0x1000000 sets the alpha
// byte to 0xFF (and "0" becomes opaque black).
jint gui_Look::parseColorRange(java_lang_String* text, jint from, jint to) {
  jint length = to - from;
  if (length <= 0) return 0;
  if (length == 1 && text->charAt(from) == u'-') return 0;
  jint value = util_StringParser::parseHex(text, from, to);
  if (length <= 6) value = jint(uint32_t(value) - 0x1000000u);
  return value;
}

jintArray* gui_Look::parseColorList(java_lang_String* text, jint from, jchar separator) {
  jint end = text->length();
  jint pieces = 1;
  for (jint i = from; i < end; i++)
    if (text->charAt(i) == separator) pieces++;
  jintArray* colours = jNewArray<jint>(pieces);
  jint start = from;
  for (jint piece = 0; piece < pieces; piece++) {
    jint stop = start;
    while (stop < end && text->charAt(stop) != separator) stop++;
    colours->data[piece] = parseColorRange(text, start, stop);
    start = stop + 1;
  }
  return colours;
}
