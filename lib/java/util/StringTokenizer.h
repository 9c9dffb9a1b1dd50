// Splits a text into tokens at delimiter characters; optionally the
// delimiters come back as one-character tokens of their own.
#pragma once
#include "lib/java/util/Enumeration.h"

class java_util_StringTokenizer : public java_lang_Object, public java_util_Enumeration {
  J_CLASS(java_util_StringTokenizer)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, java_util_Enumeration)

public:
  java_util_StringTokenizer(java_lang_String* str, java_lang_String* delimiters, jboolean returnDelimiters);
  java_util_StringTokenizer(java_lang_String* str, java_lang_String* delimiters)
      : java_util_StringTokenizer(str, delimiters, false) {}
  // Blank, tab, line feed and carriage return delimit.
  explicit java_util_StringTokenizer(java_lang_String* str);

  java_lang_Object* nextElement() override { return nextToken(); }
  jboolean hasMoreElements() override { return hasMoreTokens(); }

  jboolean hasMoreTokens();
  // Throws NoSuchElementException when no token is left.
  java_lang_String* nextToken();
  // The tokens nextToken would still return, without moving.
  jint countTokens();

  jint currentPosition;
  jint maxPosition;
  java_lang_String* str;
  java_lang_String* delimiters;
  jboolean retTokens;

private:
  void skipDelimiters();
  bool isDelimiter(jint position) { return delimiters->indexOf(str->chars[position]) >= 0; }
  // The end of the token that starts at position.
  jint scanToken(jint position);
};
