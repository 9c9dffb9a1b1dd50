#include "lib/java/util/StringTokenizer.h"

J_DEFINE_CLASS_IMPLEMENTING(java_util_StringTokenizer, java_lang_Object, java_util_Enumeration, nullptr)

java_util_StringTokenizer::java_util_StringTokenizer(java_lang_String* str, java_lang_String* delimiters,
                                                     jboolean returnDelimiters)
    : currentPosition(0), maxPosition(str->count), str(str), delimiters(delimiters), retTokens(returnDelimiters) {}

java_util_StringTokenizer::java_util_StringTokenizer(java_lang_String* str)
    : java_util_StringTokenizer(str, " \t\n\r"_j, false) {}

void java_util_StringTokenizer::skipDelimiters() {
  while (!retTokens && currentPosition < maxPosition && isDelimiter(currentPosition)) currentPosition++;
}

// A token runs to the next delimiter; a delimiter at the start is a token of
// its own when delimiters are returned.
jint java_util_StringTokenizer::scanToken(jint position) {
  jint start = position;
  while (position < maxPosition && !isDelimiter(position)) position++;
  if (retTokens && position == start && position < maxPosition) position++;
  return position;
}

jboolean java_util_StringTokenizer::hasMoreTokens() {
  skipDelimiters();
  return currentPosition < maxPosition;
}

java_lang_String* java_util_StringTokenizer::nextToken() {
  skipDelimiters();
  if (currentPosition >= maxPosition) jThrow(jnew<java_util_NoSuchElementException>());
  jint start = currentPosition;
  currentPosition = scanToken(start);
  return str->substring(start, currentPosition);
}

jint java_util_StringTokenizer::countTokens() {
  jint count = 0;
  jint position = currentPosition;
  for (;;) {
    while (!retTokens && position < maxPosition && isDelimiter(position)) position++;
    if (position >= maxPosition) return count;
    position = scanToken(position);
    count++;
  }
}
