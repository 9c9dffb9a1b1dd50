// The system class: standard streams and array copying.
#pragma once
#include "lib/java/io/PrintStream.h"

class java_lang_System : public java_lang_Object {
  J_RECORD(java_lang_System)

public:
  static java_io_PrintStream* out;
  static java_io_PrintStream* err;

  static void arraycopy(java_lang_Object* src, jint srcPos, java_lang_Object* dst, jint dstPos, jint length) {
    jArrayCopy(src, srcPos, dst, dstPos, length);
  }

  static void clinit();
};
