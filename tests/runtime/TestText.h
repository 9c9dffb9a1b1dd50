// Helpers for comparing runtime strings with C++ text in tests.
#pragma once
#include <string>

#include "runtime/J.h"

inline std::u16string u16(java_lang_String* s) {
  return s == nullptr ? u"<null>" : std::u16string(s->chars, size_t(s->count));
}

inline std::string ascii(java_lang_String* s) {
  if (s == nullptr) return "<null>";
  std::string out;
  for (jint i = 0; i < s->count; i++) out += char(s->chars[i]);
  return out;
}
