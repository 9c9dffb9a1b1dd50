#include "lib/java/io/Writer.h"

J_DEFINE_CLASS(java_io_Writer, java_lang_Object, nullptr)
