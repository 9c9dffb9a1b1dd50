// The Adler-32 checksum of the zlib format, computed by zlib; starts at 1.
#pragma once
#include "lib/java/util/zip/Checksum.h"

class java_util_zip_Adler32 : public java_lang_Object, public java_util_zip_Checksum {
  J_CLASS(java_util_zip_Adler32)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, java_util_zip_Checksum)

public:
  java_util_zip_Adler32() : value(1) {}

  jlong getValue() override { return jlong(value); }
  void reset() override { value = 1; }
  void update(jbyteArray* b, jint off, jint len) override;

  uint32_t value;
};
