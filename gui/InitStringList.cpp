#include "gui/InitStringList.h"

J_DEFINE_CLASS(gui_InitStringList, java_lang_Object, nullptr)
J_DEFINE_CLASS(gui_InitStringArgs, gui_InitStringList, nullptr)

gui_InitStringList::gui_InitStringList(rt_Parameters* params, java_lang_String* text)
    : params(params), nested(nullptr), tokenizer(jnew<gui_InitStringTokenizer>(text, ',')), prepared(false), depth(0) {}

jboolean gui_InitStringList::prepare() {
  for (;;) {
    if (nested != nullptr) {
      if (nested->hasMore()) return true;
      nested = nullptr;
    }
    if (!tokenizer->hasMoreTokens()) return false;
    if (tokenizer->peekChar() != '~') return true;
    java_lang_String* reference = tokenizer->nextToken();
    java_lang_String* list = params->get(reference);
    if (list != nullptr && list->count > 0) openNested(list);
  }
}

// Lists may refer to each other, and a cycle of references would never end:
// the depth of references is bounded.
void gui_InitStringList::openNested(java_lang_String* list) {
  if (depth >= maxReferenceDepth) {
    jThrow(jnew<java_lang_IllegalArgumentException>("list references nest too deeply"_j));
  }
  nested = jnew<gui_InitStringList>(params, list);
  nested->depth = depth + 1;
}

jboolean gui_InitStringList::hasMore() {
  if (!prepared) prepared = prepare();
  return prepared;
}

java_lang_String* gui_InitStringList::next() {
  if (!hasMore()) return nullptr;
  prepared = false;
  if (nested != nullptr) return nested->next();
  return tokenizer->nextToken();
}

java_lang_String* gui_InitStringArgs::next() {
  java_lang_String* element = gui_InitStringList::next();
  if (element != nullptr && element->count == 1 && element->chars[0] == '#') {
    return outer == nullptr ? nullptr : outer->next();
  }
  return element;
}
