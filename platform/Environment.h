// The shared services of one component: the base of the font and gadget
// environments, which add their own state.
#pragma once
#include "platform/EventLog.h"

class rt_Environment : public rt_EventLog {
  J_RECORD(rt_Environment)

protected:
  rt_Environment() = default;
};
