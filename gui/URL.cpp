#include "gui/URL.h"

J_DEFINE_CLASS(gui_URL, java_lang_Object, nullptr)
