// A sequence of elements handed out one at a time.
#pragma once
#include "runtime/J.h"

class java_util_Enumeration : public java_lang_Interface {
  J_RECORD(java_util_Enumeration)

public:
  virtual java_lang_Object* nextElement() = 0;
  virtual jboolean hasMoreElements() = 0;
};
