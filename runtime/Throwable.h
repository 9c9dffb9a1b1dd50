// Throwables. Every failure is reported by throwing a pointer to one of these
// and caught by class. They carry only a message; a printed trace is the text
// followed by "Stacktrace_not_available".
//
// A C++ throw matches the static type of its expression, so every throwable
// class has throwSelf, which throws `this` with its dynamic type. Use
// jThrow(jnew<X>(...)) or `throw jnew<X>(...)`; rethrow with e->throwSelf().
#pragma once
#include "runtime/String.h"

class java_io_PrintStream;
class java_io_PrintWriter;

class java_lang_Throwable;
// The throwable being thrown, kept reachable for the collector while the
// stack unwinds (the C++ exception object lives outside the collected heap).
extern java_lang_Throwable* volatile jThrowableInFlight;

#define J_THROWABLE(Self)                           \
  J_CLASS(Self)                                     \
  [[noreturn]] void throwSelf() override {          \
    jThrowableInFlight = this;                      \
    throw this;                                     \
  }

// A throwable class that only serves as a catch type or base.
#define J_DECLARE_THROWABLE(Self, Base)                          \
  class Self : public Base {                                     \
    J_THROWABLE(Self)                                            \
  public:                                                        \
    Self() = default;                                            \
    explicit Self(java_lang_String* message) : Base(message) {}  \
  };

class java_lang_Throwable : public java_lang_Object {
  J_CLASS(java_lang_Throwable)

public:
  java_lang_Throwable() : message(nullptr) {}
  explicit java_lang_Throwable(java_lang_String* message) : message(message) {}

  [[noreturn]] virtual void throwSelf() {
    jThrowableInFlight = this;
    throw this;
  }

  java_lang_String* toString() override;
  java_lang_String* getMessage() { return message; }

  void printStackTrace();
  void printStackTrace(java_io_PrintStream* s);
  void printStackTrace(java_io_PrintWriter* w);

  java_lang_String* message;
};

template <class T>
[[noreturn]] void jThrow(T* throwable) {
  throwable->throwSelf();
  __builtin_unreachable();
}

J_DECLARE_THROWABLE(java_lang_Exception, java_lang_Throwable)
J_DECLARE_THROWABLE(java_lang_Error, java_lang_Throwable)
J_DECLARE_THROWABLE(java_lang_RuntimeException, java_lang_Exception)
J_DECLARE_THROWABLE(java_lang_IllegalArgumentException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_lang_NumberFormatException, java_lang_IllegalArgumentException)
J_DECLARE_THROWABLE(java_lang_IndexOutOfBoundsException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_lang_ArrayIndexOutOfBoundsException, java_lang_IndexOutOfBoundsException)
J_DECLARE_THROWABLE(java_lang_NullPointerException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_lang_ArithmeticException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_lang_ClassCastException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_util_NoSuchElementException, java_lang_RuntimeException)
J_DECLARE_THROWABLE(java_lang_CloneNotSupportedException, java_lang_Exception)
J_DECLARE_THROWABLE(java_lang_InterruptedException, java_lang_Exception)
J_DECLARE_THROWABLE(java_io_IOException, java_lang_Exception)
J_DECLARE_THROWABLE(java_io_EOFException, java_io_IOException)
J_DECLARE_THROWABLE(java_io_FileNotFoundException, java_io_IOException)
J_DECLARE_THROWABLE(java_io_UTFDataFormatException, java_io_IOException)
J_DECLARE_THROWABLE(java_io_InterruptedIOException, java_io_IOException)
J_DECLARE_THROWABLE(java_net_MalformedURLException, java_io_IOException)
J_DECLARE_THROWABLE(java_net_UnknownHostException, java_io_IOException)
J_DECLARE_THROWABLE(java_util_zip_ZipException, java_io_IOException)
J_DECLARE_THROWABLE(java_util_zip_DataFormatException, java_lang_Exception)
J_DECLARE_THROWABLE(java_lang_LinkageError, java_lang_Error)
J_DECLARE_THROWABLE(java_lang_IncompatibleClassChangeError, java_lang_LinkageError)
J_DECLARE_THROWABLE(java_lang_NoSuchMethodError, java_lang_IncompatibleClassChangeError)
J_DECLARE_THROWABLE(java_lang_AbstractMethodError, java_lang_IncompatibleClassChangeError)
J_DECLARE_THROWABLE(java_lang_ThreadDeath, java_lang_Error)
J_DECLARE_THROWABLE(java_lang_VirtualMachineError, java_lang_Error)
J_DECLARE_THROWABLE(java_lang_InternalError, java_lang_VirtualMachineError)
J_DECLARE_THROWABLE(java_lang_OutOfMemoryError, java_lang_VirtualMachineError)
J_DECLARE_THROWABLE(java_lang_StackOverflowError, java_lang_VirtualMachineError)

class java_lang_StringIndexOutOfBoundsException : public java_lang_IndexOutOfBoundsException {
  J_THROWABLE(java_lang_StringIndexOutOfBoundsException)

public:
  explicit java_lang_StringIndexOutOfBoundsException(jint index);
};

// A new IOException with the C library's text for the current errno.
[[noreturn]] void jThrowErrnoIOException();
// A new IOException with the C library's text for the given error number.
[[noreturn]] void jThrowErrnoIOException(int error);

// The collector's out-of-memory hook: throws the preallocated instance.
void* jThrowOutOfMemory(size_t bytes);
extern java_lang_OutOfMemoryError* jOutOfMemoryError;
