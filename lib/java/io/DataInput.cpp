#include "lib/java/io/DataInput.h"

J_DEFINE_INTERFACE(java_io_DataInput, nullptr)
