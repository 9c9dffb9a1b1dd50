// Where one field of a formatted text begins and ends. Number formats call
// the integer part field 0 and the fraction field 1; date formats use the
// index of the pattern letter.
#pragma once
#include "runtime/J.h"

class java_text_FieldPosition : public java_lang_Object {
  J_CLASS(java_text_FieldPosition)

public:
  explicit java_text_FieldPosition(jint field) : field(field) {}

  jint getField() { return field; }
  jint getBeginIndex() { return beginIndex; }
  jint getEndIndex() { return endIndex; }

  jint field;
  jint beginIndex = 0;
  jint endIndex = 0;
};
