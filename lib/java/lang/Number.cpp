#include "lib/java/lang/Number.h"

J_DEFINE_CLASS(java_lang_Number, java_lang_Object, nullptr)
