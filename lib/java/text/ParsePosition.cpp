#include "lib/java/text/ParsePosition.h"

J_DEFINE_CLASS(java_text_ParsePosition, java_lang_Object, nullptr)
