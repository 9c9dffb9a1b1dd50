#include "lib/util/StringParser.h"

J_DEFINE_CLASS(util_StringParser, util_Tools, nullptr)

void util_StringParser::fail(java_lang_String* s, jint pos) {
  jThrow(jnew<java_lang_NumberFormatException>(errorText(s, pos)));
}

// Negative bounds are the callers' documented failure; an empty range or one
// reaching past the text would read outside it, so they fail the same way.
bool util_StringParser::badRange(java_lang_String* s, jint from, jint to) {
  return from < 0 || to <= 0 || from >= to || to > s->count;
}

jint util_StringParser::parseInt(java_lang_String* s, jint from, jint to) {
  if (badRange(s, from, to)) fail(s, from < 0 ? 0 : from);
  jint p = from;
  bool negative = s->chars[p] == '-';
  if (negative) p++;
  if (p >= to) fail(s, p);
  jint value = 0;
  for (; p < to; p++) {
    jchar c = s->chars[p];
    if (c < '0' || c > '9') fail(s, p);
    jint digit = c - '0';
    if (value > (2147483647 - digit) / 10) fail(s, p);
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

namespace {

jint hexDigit(jchar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

jint util_StringParser::parseHex(java_lang_String* s, jint from, jint to) {
  if (badRange(s, from, to)) fail(s, from < 0 ? 0 : from);
  uint32_t value = 0;
  for (jint p = from; p < to; p++) {
    jint digit = hexDigit(s->chars[p]);
    if (digit < 0 || p - from >= 8) fail(s, p);
    value = value << 4 | uint32_t(digit);
  }
  return jint(value);
}

java_lang_String* util_StringParser::errorText(java_lang_String* s, jint pos) {
  if (pos < 0) pos = 0;
  if (pos > s->count) pos = s->count;
  auto* text = jnew<java_lang_StringBuffer>(s->count + 1);
  text->append(s->substring(0, pos));
  text->append(jchar(0x00BB));
  text->append(s->substring(pos));
  return text->toString();
}
