// The ordering contract of sorted vectors, list elements and score tables.
#pragma once
#include "runtime/J.h"

class util_Sortable : public java_lang_Interface {
  J_RECORD(util_Sortable)

public:
  // True when this element sorts before other under the ordering that mode
  // selects, and also when the two are equal under it, so that sorted
  // insertion keeps the order of arrival. Each implementing class defines
  // its modes; the collections pass them through unchanged.
  virtual jboolean compare(util_Sortable* other, jint mode) = 0;
};
