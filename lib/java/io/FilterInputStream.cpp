#include "lib/java/io/FilterInputStream.h"

J_DEFINE_CLASS(java_io_FilterInputStream, java_io_InputStream, nullptr)
