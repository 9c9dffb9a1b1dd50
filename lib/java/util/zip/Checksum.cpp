#include "lib/java/util/zip/Checksum.h"

J_DEFINE_INTERFACE(java_util_zip_Checksum, nullptr)
