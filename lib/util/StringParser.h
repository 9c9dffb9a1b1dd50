// The number parsing of init strings. A failure throws a
// NumberFormatException whose message is the whole text with U+00BB (the
// right-pointing double angle quotation mark) inserted where parsing
// stopped, so a layout author sees exactly which character was wrong.
#pragma once
#include "lib/util/Tools.h"

class util_StringParser : public util_Tools {
  J_RECORD(util_StringParser)

public:
  // An optional '-' then one or more decimal digits filling s[from .. to);
  // values past 2147483647 (in either direction) are errors.
  static jint parseInt(java_lang_String* s, jint from, jint to);
  // One to eight hexadecimal digits of either case filling s[from .. to);
  // eight digits give the full 32-bit pattern.
  static jint parseHex(java_lang_String* s, jint from, jint to);
  // s with U+00BB inserted at pos (clamped to the text).
  static java_lang_String* errorText(java_lang_String* s, jint pos);

protected:
  util_StringParser() = default;

private:
  [[noreturn]] static void fail(java_lang_String* s, jint pos);
  static bool badRange(java_lang_String* s, jint from, jint to);
};
