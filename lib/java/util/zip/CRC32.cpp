#include "lib/java/util/zip/CRC32.h"

#include <zlib.h>

J_DEFINE_CLASS_IMPLEMENTING(java_util_zip_CRC32, java_lang_Object, java_util_zip_Checksum, nullptr)

void java_util_zip_CRC32::update(jbyteArray* b, jint off, jint len) {
  value = uint32_t(crc32(value, reinterpret_cast<const Bytef*>(b->data + off), uInt(len)));
}
