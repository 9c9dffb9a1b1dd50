// The fieldless base of the util package's parsers, codecs and collections,
// with the small static helpers shared across the system: modified UTF-8
// length and encoding, the gadget type-name hash and a one-character test.
#pragma once
#include "runtime/J.h"

class util_Tools : public java_lang_Object {
  J_RECORD(util_Tools)

public:
  // s is exactly the one character c.
  static jboolean equalsChar(java_lang_String* s, jchar c);

  // Bytes of s in modified UTF-8 (U+0000 takes two); 0 for null.
  static jint utf8Length(java_lang_String* s);
  // Writes s in modified UTF-8 from dst[off], without a length prefix;
  // returns the offset behind the last byte. Null writes nothing.
  static jint encodeUTF8(java_lang_String* s, jbyteArray* dst, jint off);
  static jbyteArray* toUTF8Bytes(java_lang_String* s);

  // The hash the gadget toolkit keys its type names with.
  static jint nameHash(java_lang_String* s);

  // Set by the class initialiser and read by nothing; kept so the static
  // block has the same shape.
  static jboolean enabled;
  static jint unset;

  static void clinit();

protected:
  util_Tools() = default;
};
