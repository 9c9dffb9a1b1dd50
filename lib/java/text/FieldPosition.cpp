#include "lib/java/text/FieldPosition.h"

J_DEFINE_CLASS(java_text_FieldPosition, java_lang_Object, nullptr)
