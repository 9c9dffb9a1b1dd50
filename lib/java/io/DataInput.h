// What the string decoder of the data streams needs from its source.
#pragma once
#include "runtime/J.h"

class java_io_DataInput : public java_lang_Interface {
  J_RECORD(java_io_DataInput)

public:
  // The next byte as 0..255; EOFException at the end.
  virtual jint readUnsignedByte() = 0;
  // The next two bytes, big-endian, as 0..65535; EOFException at the end.
  virtual jint readUnsignedShort() = 0;
};
