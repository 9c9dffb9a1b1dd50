// A width and a height.
#pragma once
#include "runtime/J.h"

class java_awt_Dimension : public java_lang_Object {
  J_CLASS(java_awt_Dimension)

public:
  java_awt_Dimension() : width(0), height(0) {}
  java_awt_Dimension(jint width, jint height) : width(width), height(height) {}

  // Another dimension of the same width and height; hashCode and toString
  // stay Object's.
  jboolean equals(java_lang_Object* other) override;

  jint width;
  jint height;
};
