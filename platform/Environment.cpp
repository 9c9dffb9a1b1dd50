#include "platform/Environment.h"

J_DEFINE_CLASS(rt_Environment, rt_EventLog, nullptr)
