#include "platform/EventLog.h"

J_DEFINE_CLASS(rt_EventLog, java_lang_Object, nullptr)
