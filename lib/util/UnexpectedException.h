// Wraps a throwable that is neither a runtime exception nor an error, so it
// can pass through code that declares no checked exceptions; an optional
// text says where it happened (a resource name, for example).
#pragma once
#include "runtime/J.h"

class java_io_PrintWriter;

class util_UnexpectedException : public java_lang_RuntimeException {
  J_THROWABLE(util_UnexpectedException)

public:
  util_UnexpectedException(java_lang_Throwable* cause, java_lang_String* text)
      : cause(cause), text(text) {}

  // Throws t itself when it is a RuntimeException or an Error, else t
  // wrapped (null included).
  [[noreturn]] static void rethrow(java_lang_Throwable* t);

  java_lang_String* toString() override;
  using java_lang_Throwable::printStackTrace;
  // text and ": " (when set) in front of the cause's trace.
  virtual void printStackTrace(java_io_PrintWriter* w);
  virtual void printStackTrace();

  java_lang_Throwable* cause;
  java_lang_String* text;
};
