// Immutable UTF-16 text. Substrings share the characters of the text they
// come from; SubString keeps the shared buffer reachable. The hash is
// computed from the last unit to the first and cached (0 means "not yet").
//
// 8-bit text is ISO-8859-1 here: one byte is one character U+0000 to U+00FF;
// units above U+00FF convert to '?'.
#pragma once
#include "runtime/Array.h"

class java_lang_String : public java_lang_Object {
  J_RECORD(java_lang_String)

public:
  // Literal strings (see Literal.h) and shared views.
  constexpr java_lang_String(const jchar* chars, jint count) : chars(chars), count(count), hash(0) {}

  explicit java_lang_String(jchar c);
  explicit java_lang_String(java_lang_String* s);
  java_lang_String(jcharArray* value, jint offset, jint count);
  java_lang_String(jbyteArray* ascii, jint hibyte, jint offset, jint count);
  java_lang_String(const char* text, jint length);
  explicit java_lang_String(jbyteArray* bytes);
  java_lang_String(jbyteArray* bytes, jint offset, jint length);

  java_lang_Class* getClass() override { return &classRecord; }
  jboolean equals(java_lang_Object* other) override;
  jint hashCode() override;
  java_lang_String* toString() override { return this; }

  static java_lang_String* valueOf(java_lang_Object* obj);

  jint length() const { return count; }
  jchar charAt(jint i) const { return chars[i]; }

  // Indexes outside 0 <= begin <= end <= count throw
  // StringIndexOutOfBoundsException, as do ranges outside the arrays that
  // the offset constructors copy from.
  java_lang_String* substring(jint begin, jint end);
  java_lang_String* substring(jint begin) { return substring(begin, count); }
  jint indexOf(jint ch, jint fromIndex = 0);
  jint lastIndexOf(jint ch, jint fromIndex);
  jint lastIndexOf(jint ch) { return lastIndexOf(ch, count - 1); }
  jint indexOf(java_lang_String* str, jint fromIndex = 0);
  jboolean startsWith(java_lang_String* prefix, jint toffset = 0);
  jboolean endsWith(java_lang_String* suffix) { return startsWith(suffix, count - suffix->count); }
  jboolean regionMatches(jint toffset, java_lang_String* other, jint ooffset, jint len);
  jboolean regionMatches(jboolean ignoreCase, jint toffset, java_lang_String* other, jint ooffset,
                         jint len);
  jboolean equalsIgnoreCase(java_lang_String* other);
  java_lang_String* replace(jchar oldChar, jchar newChar);
  java_lang_String* toLowerCase();
  java_lang_String* toUpperCase();
  java_lang_String* trim();
  jcharArray* toCharArray();
  jbyteArray* getBytes();
  // Ranges outside the string or dst throw StringIndexOutOfBoundsException.
  void getBytes(jint srcBegin, jint srcEnd, jbyteArray* dst, jint dstBegin);
  char* toCString(char* buffer, jint size);

  // The text as NUL-terminated 8-bit characters in new pointer-free storage
  // sized to the text (for the natives: file names, environment names).
  char* toAnsi();

  const jchar* chars;
  jint count;
  jint hash;

protected:
  java_lang_String() : chars(nullptr), count(0), hash(0) {}
};

// A string sharing the characters of another string or a string buffer.
class SubString final : public java_lang_String {
public:
  SubString(const jchar* chars, jint count, const void* base)
      : java_lang_String(chars, count), base(base) {}
  java_lang_Class* getClass() override { return &java_lang_String::classRecord; }

  const void* base;
};

// The shared 2048-byte buffer of the class library's ANSI conversions.
extern char jAnsiBuffer[2048];

// Converts 8-bit text into a new String (ISO-8859-1).
java_lang_String* jStringFromAnsi(const char* text, jint length);
