#include "lib/java/text/Format.h"

J_DEFINE_CLASS(java_text_Format, java_lang_Object, nullptr)
