// String literals as constant String objects: u"text"_j, or "text"_j for
// plain ASCII. Each literal is one static String for the whole program,
// ready before any code runs; literals live outside the collected heap.
#pragma once
#include "runtime/String.h"

template <size_t N>
struct jLiteralText {
  jchar units[N];
  consteval jLiteralText(const char16_t (&text)[N]) {
    for (size_t i = 0; i < N; i++) units[i] = text[i];
  }
  consteval jLiteralText(const char (&text)[N]) {
    for (size_t i = 0; i < N; i++) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) throw "non-ASCII literal: use u\"...\"_j";
      units[i] = jchar(text[i]);
    }
  }
};

template <jLiteralText Text>
inline java_lang_String* operator""_j() {
  static constinit java_lang_String literal(Text.units, jint(sizeof(Text.units) / sizeof(jchar)) - 1);
  return &literal;
}
