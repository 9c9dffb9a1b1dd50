// A running checksum over byte ranges.
#pragma once
#include "runtime/J.h"

class java_util_zip_Checksum : public java_lang_Interface {
  J_RECORD(java_util_zip_Checksum)

public:
  // The checksum so far, zero-extended.
  virtual jlong getValue() = 0;
  // Back to the start value.
  virtual void reset() = 0;
  // Adds b[off .. off + len); the range is not checked.
  virtual void update(jbyteArray* b, jint off, jint len) = 0;
};
