// Where errors that must not stop the program are reported. The gadget
// environment is one: it rate-limits the reports and hands them to the
// shell's crash report.
#pragma once
#include "runtime/J.h"

class java_lang_Throwable;

class rt_EventLog : public java_lang_Object {
  J_RECORD(rt_EventLog)

public:
  // Never throws. context says where the error happened; either may be null.
  virtual void logError(java_lang_Throwable* error, java_lang_String* context) = 0;

protected:
  rt_EventLog() = default;
};
