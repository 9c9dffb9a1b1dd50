// The abstract base of the date and number formats; it has no fields and no
// operations of its own.
#pragma once
#include "runtime/J.h"

class java_text_Format : public java_lang_Object {
  J_RECORD(java_text_Format)

protected:
  java_text_Format() = default;
};
