// The place in a text where parsing continues.
#pragma once
#include "runtime/J.h"

class java_text_ParsePosition : public java_lang_Object {
  J_CLASS(java_text_ParsePosition)

public:
  explicit java_text_ParsePosition(jint index) : index(index) {}

  jint getIndex() { return index; }
  void setIndex(jint i) { index = i; }

  jint index;
};
