/*
 * Checks a layout's parameters against a fixed table of dialogs, going from ids to names. The root
 * section's ctls list gives the name of each required dialog, and that name is in turn the section
 * whose own ctls list must hold the list gadget. The key scan in hostsGame is independent of this,
 * and nothing is kept between calls.
 */
#include "game/kavrel/GameLayout.h"

#include "lib/java/util/Enumeration.h"
#include "lib/java/util/StringTokenizer.h"
#include "lib/util/StringParser.h"
#include "platform/Parameters.h"

J_DEFINE_CLASS(kavrel_GameLayout, java_lang_Object, nullptr)

namespace {

struct Required {
  jint dialog;
  const char* what;
  jint list;  // the list gadget the shell fills, 0 for none
};

// The start dialog 197 is optional: without it the menu stands in.
const Required required[] = {
    {141, "result", 0},      {142, "in-game menu", 0}, {143, "main menu", 0},
    {144, "level select", 100}, {145, "high scores", 100}, {146, "new game", 0},
    {147, "profiles", 100},  {148, "help", 0},          {149, "confirm", 0},
    {198, "options", 0},
};

java_lang_String* text(const char* s) { return jStringFromAnsi(s, jint(__builtin_strlen(s))); }

// "name=id" elements of a ctls list; id 0 for an element without one.
jint idOf(java_lang_String* element) {
  element = element->trim();
  jint equals = element->indexOf('=');
  // An equals sign at index 0 has no name before it, so "=141" counts as an element without an id,
  // just like "menu".
  if (equals < 1) return 0;
  java_lang_String* number = element->substring(equals + 1)->trim();
  if (number->count == 0) return 0;
  // Ids may be written in hex: "menu=$8D" is read from index 1, past the dollar sign, and gives
  // 141, the same as "menu=141".
  if (number->chars[0] == '$') return util_StringParser::parseHex(number, 1, number->count);
  return util_StringParser::parseInt(number, 0, number->count);
}

java_lang_String* nameOf(java_lang_String* element) {
  element = element->trim();
  jint equals = element->indexOf('=');
  return equals < 1 ? element : element->substring(0, equals)->trim();
}

// The name of the child with that id in a ctls list, or null.
java_lang_String* childNamed(java_lang_String* list, jint id) {
  if (list == nullptr) return nullptr;
  auto* elements = jnew<java_util_StringTokenizer>(list, ","_j);
  while (elements->hasMoreTokens()) {
    java_lang_String* element = elements->nextToken();
    // The first element with the id wins; a later duplicate is not looked at.
    if (idOf(element) == id) return nameOf(element);
  }
  return nullptr;
}

java_lang_String* join(java_lang_String* a, const char* b) {
  return jnew<java_lang_StringBuffer>()->append(a)->append(text(b))->toString();
}

}  // namespace

jboolean kavrel_GameLayout::hostsGame(java_util_Enumeration* keys) {
  while (keys->hasMoreElements()) {
    auto* key = static_cast<java_lang_String*>(keys->nextElement());
    // Lowering the key first makes the match ignore case. The enumeration is left advanced past
    // the match, so a caller cannot reuse it for a full pass.
    if (key->toLowerCase()->endsWith(".target.class"_j)) return true;
  }
  return false;
}

jStringArray* kavrel_GameLayout::missingParts(rt_Parameters* layout, java_lang_String* rootSection) {
  java_lang_String* rootList = layout->get(join(rootSection, ".ctls"));
  jint count = 0;
  // Each table row adds at most one text, so the table's length is enough room.
  jStringArray* found = jNewArray<java_lang_String*>(jint(sizeof(required) / sizeof(required[0])));
  for (const Required& r : required) {
    java_lang_String* name = childNamed(rootList, r.dialog);
    auto* what = jnew<java_lang_StringBuffer>();
    // A missing dialog hides its missing list: without a name there is no section to look in. A
    // root without a ctls list therefore reports all the dialogs and no gadgets.
    if (name == nullptr) {
      what->append("dialog "_j)->append(r.dialog);
    } else if (r.list != 0 && childNamed(layout->get(join(name, ".ctls")), r.list) == nullptr) {
      what->append("gadget "_j)->append(r.list)->append(" of dialog "_j)->append(r.dialog);
    } else {
      continue;
    }
    found->data[count++] = what->append(" ("_j)->append(text(r.what))->append(")"_j)->toString();
  }
  // Copied to the exact count so that the result's length is the number of missing parts, 0 for a
  // whole layout.
  jStringArray* parts = jNewArray<java_lang_String*>(count);
  for (jint i = 0; i < count; i++) parts->data[i] = found->data[i];
  return parts;
}
