// The CRC-32 of zip and PNG, computed by zlib; starts at 0.
#pragma once
#include "lib/java/util/zip/Checksum.h"

class java_util_zip_CRC32 : public java_lang_Object, public java_util_zip_Checksum {
  J_CLASS(java_util_zip_CRC32)
  J_IMPLEMENTS()
  J_CAST_TO_INTERFACE(java_lang_Object, java_util_zip_Checksum)

public:
  java_util_zip_CRC32() : value(0) {}

  jlong getValue() override { return jlong(value); }
  void reset() override { value = 0; }
  void update(jbyteArray* b, jint off, jint len) override;

  uint32_t value;
};
