// Equality helpers of the text classes: deep equality of Object and int
// arrays.
#pragma once
#include "runtime/J.h"

class java_text_Utility : public java_lang_Object {
  J_RECORD(java_text_Utility)

public:
  // Both null; or Object arrays equal element by element (recursively); or
  // int arrays equal element by element; or a.equals(b).
  static jboolean objectEquals(java_lang_Object* a, java_lang_Object* b);
  static jboolean arrayRegionMatches(jObjectArray* a, jint aStart, jObjectArray* b, jint bStart,
                                     jint length);
  static jboolean arrayRegionMatches(jintArray* a, jint aStart, jintArray* b, jint bStart, jint length);
};
