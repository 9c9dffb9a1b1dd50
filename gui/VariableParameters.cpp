#include "gui/VariableParameters.h"

#include "lib/java/lang/System.h"
#include "lib/java/util/Locale.h"
#include "gui/InitStringList.h"
#include "platform/Resource.h"
#include "platform/Resources.h"

J_DEFINE_CLASS(gui_VariableParameters, rt_Parameters, nullptr)

namespace {

// Tab, space, digits and the punctuation up to '@' end a variable name.
bool endsName(jchar c) { return c >= 0x09 && c <= 0x40; }

bool startsWith(java_lang_String* s, jchar c) { return s != nullptr && s->count > 0 && s->chars[0] == c; }

java_lang_String* orEmpty(java_lang_String* s) { return s == nullptr ? ""_j : s; }

}  // namespace

gui_VariableParameters::gui_VariableParameters(rt_Parameters* base)
    : base(base), variables(jnew<util_AsynHashtable>(11, 0.75f)), preferences(nullptr), nesting(0) {}

java_lang_String* gui_VariableParameters::get(java_lang_String* key) {
  if (startsWith(key, '%')) return getVariable(key);
  java_lang_String* value = base->get(key);
  if (value != nullptr) return value;
  if (startsWith(key, '~')) return getReferenceKey(key);
  return nullptr;
}

// A '~' key missing from the files: "~%text" is a value made from the text,
// any other one may select its key through variables.
java_lang_String* gui_VariableParameters::getReferenceKey(java_lang_String* key) {
  if (key->count >= 2 && key->chars[1] == '%') return expand(key->substring(2));
  java_lang_String* expanded = expand(key);
  return expanded == key ? nullptr : base->get(expanded);
}

java_lang_String* gui_VariableParameters::getVariable(java_lang_String* name) {
  auto* cached = static_cast<java_lang_String*>(variables->get(name));
  if (cached != nullptr) return cached;
  java_lang_String* value = lookUpVariable(name);
  while (startsWith(value, escape)) value = expandAgain(value->substring(1));
  if (name->equals("%L"_j)) {
    variables->put("%l"_j, value);
    value = chooseLanguage(orEmpty(get("?L"_j)), value);
  }
  variables->put(name, value);
  return value;
}

// A value "\e%a" under "%a" (or a ring of such values) names itself and
// would be expanded without end.
java_lang_String* gui_VariableParameters::expandAgain(java_lang_String* text) {
  if (nesting >= maxVariableDepth) jThrow(jnew<java_lang_IllegalArgumentException>("variables nest too deeply"_j));
  nesting++;
  try {
    text = expand(text);
  } catch (java_lang_Throwable* t) {
    nesting--;
    t->throwSelf();
  }
  nesting--;
  return text;
}

java_lang_String* gui_VariableParameters::lookUpVariable(java_lang_String* name) {
  if (name->count > 2) return orEmpty(java_lang_System::getenv(name->substring(1)));
  java_lang_String* value = orEmpty(base->get(name));
  bool upperCase = name->count == 2 && name->chars[1] >= 0x40 && name->chars[1] <= 0x5F;
  if (upperCase && preferences != nullptr) {
    java_lang_String* preferred = preferences->get(name);
    if (preferred != nullptr) value = preferred;
  }
  return value;
}

java_lang_String* gui_VariableParameters::expand(java_lang_String* text) {
  if (text == nullptr || text->indexOf('%') < 0) return text;
  auto* out = jnew<java_lang_StringBuffer>();
  jint i = 0;
  while (i < text->count) {
    jchar c = text->chars[i];
    if (c != '%') {
      out->append(c);
      i++;
    } else if (i + 1 < text->count && !endsName(text->chars[i + 1])) {
      i = expandVariable(text, i, out);
    } else {
      i = expandParameter(text, i, out);
    }
  }
  return out->toString();
}

jint gui_VariableParameters::expandVariable(java_lang_String* text, jint from, java_lang_StringBuffer* out) {
  jint end = from + 1;
  while (end < text->count && !endsName(text->chars[end])) end++;
  out->append(getVariable(text->substring(from, end)));
  if (end < text->count && text->chars[end] == escape) end++;
  return end;
}

// "%" + marker + key + ESC: the value of key. Without a later ESC the '%' is
// plain text (50%, %5).
jint gui_VariableParameters::expandParameter(java_lang_String* text, jint from, java_lang_StringBuffer* out) {
  jint keyStart = from + 2;
  jint escapeAt = keyStart <= text->count ? text->indexOf(escape, keyStart) : -1;
  if (escapeAt < 0) {
    out->append(jchar('%'));
    return from + 1;
  }
  out->append(orEmpty(base->get(text->substring(keyStart, escapeAt))));
  return escapeAt + 1;
}

java_lang_String* gui_VariableParameters::chooseLanguage(java_lang_String* available, java_lang_String* wanted) {
  if (available == nullptr || available->count == 0) return wanted;
  java_lang_String* list = jnew<java_lang_StringBuffer>()->append(jchar(','))->append(available)->append(jchar(','))->toString();
  java_lang_String* w = orEmpty(wanted)->toLowerCase();
  java_util_Locale* locale = java_util_Locale::getDefault();
  java_lang_String* candidates[5] = {w, nullptr, nullptr, nullptr, nullptr};
  if (w->count > 2) {
    candidates[1] = w->substring(w->count - 2);
    candidates[2] = w->substring(0, 2);
  }
  if (locale != nullptr) {
    candidates[3] = orEmpty(locale->getCountry())->toLowerCase();
    candidates[4] = locale->getLanguage();
  }
  for (java_lang_String* x : candidates) {
    if (x == nullptr) continue;
    java_lang_String* item = jnew<java_lang_StringBuffer>()->append(jchar(','))->append(x)->append(jchar(','))->toString();
    if (list->indexOf(item) >= 0) return x;
  }
  return available->substring(0, available->count < 2 ? available->count : 2);
}

// ---------------------------------------------------------------------------
// Include chains

java_lang_String* gui_VariableParameters::processIncludes(rt_Resources* resources, rt_FileParameters* files,
                                                          java_lang_String* list) {
  return processIncludesAt(resources, files, list, 0);
}

// Each load may replace "include"; a value that is a new object is a new list
// to follow, so the comparison is by identity.
java_lang_String* gui_VariableParameters::processIncludesAt(rt_Resources* resources, rt_FileParameters* files,
                                                            java_lang_String* list, jint depth) {
  if (depth >= maxIncludeDepth) jThrow(jnew<java_lang_IllegalArgumentException>("include chain too deep"_j));
  java_lang_String* compared = list;
  auto* names = jnew<gui_InitStringList>(this, list);
  while (names->hasMore()) {
    java_lang_String* name = names->next();
    if (name == nullptr) continue;
    loadParameterFile(resources, files, name);
    java_lang_String* include = get("include"_j);
    if (include != nullptr && include != compared) compared = processIncludesAt(resources, files, include, depth + 1);
  }
  return compared;
}

void gui_VariableParameters::loadParameterFile(rt_Resources* resources, rt_FileParameters* files,
                                               java_lang_String* name) {
  java_lang_Object* found = resources->get(name);
  // A name whose extension has a decoder still loads as text from its raw
  // entry.
  auto* entry = jInstanceOf(found, &rt_Resource::classRecord) ? static_cast<rt_Resource*>(found)
                                                              : resources->getResource(name);
  if (entry == nullptr || entry->data == nullptr) {
    jThrow(jnew<java_lang_RuntimeException>(jnew<java_lang_StringBuffer>()->append("RNF: ")->append(name)->toString()));
  }
  files->parse(entry->data, entry->offset, entry->length);
}
