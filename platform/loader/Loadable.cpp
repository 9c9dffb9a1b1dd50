#include "platform/loader/Loadable.h"

J_DEFINE_CLASS(rt_loader_Loadable, java_lang_Object, nullptr)
