/*
 * Both checks build the font from its picture's name and turn a null result, or characters without
 * a glyph, into a thrown exception whose message names the picture.
 */
#include "tools/datacheck/FontCheck.h"

#include "gui/look/MCFont.h"
#include "gui/look/ResourceFontEnvironment.h"
#include "platform/ZipResources.h"

#include <cstdio>

void checkFontTable(rt_ZipResources* set, java_lang_String* tableName) {
  // Cuts the four characters of the extension, so "a/b.fmc" gives "a/b.png".
  java_lang_String* picture =
      jnew<java_lang_StringBuffer>()->append(tableName->substring(0, tableName->length() - 4))->append(".png"_j)->toString();
  auto* env = jnew<gui_look_ResourceFontEnvironment>(set);
  if (gui_look_MCFont::fromSpec(env, picture) == nullptr)
    jThrow(jnew<java_lang_RuntimeException>(
        jnew<java_lang_StringBuffer>()->append("the font does not load with its picture "_j)->append(picture)->toString()));
}

void checkFontDraws(rt_ZipResources* set, java_lang_String* picture, const std::u16string& chars) {
  gui_look_MCFont* font = gui_look_MCFont::fromSpec(jnew<gui_look_ResourceFontEnvironment>(set), picture);
  if (font == nullptr)
    jThrow(jnew<java_lang_RuntimeException>(
        jnew<java_lang_StringBuffer>()->append("the font does not load with its picture "_j)->append(picture)->toString()));
  std::string missing;
  int count = 0;
  for (char16_t c : chars) {
    if (font->hasGlyph(jchar(c))) continue;
    // Past the eighth, faults are counted but not named: 11 missing give eight codes and " and 3
    // more". A repeated character counts again.
    if (++count > 8) continue;
    // A char16_t needs at most four hex digits, so " U+FFFF" and its terminator take 8 bytes.
    char name[12];
    snprintf(name, sizeof name, " U+%04X", unsigned(c));
    missing += name;
  }
  if (count == 0) return;
  std::string why = ": no glyph for" + missing + (count > 8 ? " and " + std::to_string(count - 8) + " more" : "");
  jThrow(jnew<java_lang_RuntimeException>(
      jnew<java_lang_StringBuffer>()->append(picture)->append(jStringFromAnsi(why.c_str(), jint(why.size())))->toString()));
}
