#include "lib/util/UnexpectedException.h"

#include "lib/java/io/PrintWriter.h"
#include "lib/java/lang/System.h"

J_DEFINE_CLASS(util_UnexpectedException, java_lang_RuntimeException, nullptr)

void util_UnexpectedException::rethrow(java_lang_Throwable* t) {
  if (jInstanceOf(t, &java_lang_RuntimeException::classRecord) || jInstanceOf(t, &java_lang_Error::classRecord))
    t->throwSelf();
  jThrow(jnew<util_UnexpectedException>(t, nullptr));
}

// A wrapper of null (rethrow(null)) shows "null" where the cause would be.
java_lang_String* util_UnexpectedException::toString() {
  java_lang_String* causeText = cause == nullptr ? "null"_j : cause->toString();
  if (text == nullptr) return causeText;
  return jnew<java_lang_StringBuffer>()->append(causeText)->append(" [")->append(text)->append("]")->toString();
}

void util_UnexpectedException::printStackTrace(java_io_PrintWriter* w) {
  if (text != nullptr) {
    w->print(text);
    w->print(": "_j);
  }
  if (cause != nullptr) {
    cause->printStackTrace(w);
    return;
  }
  w->println("null"_j);
  w->write("Stacktrace_not_available"_j);
  w->println();
}

void util_UnexpectedException::printStackTrace() {
  jInitClass(&java_lang_System::classRecord);
  java_io_PrintStream* err = java_lang_System::err;
  if (text != nullptr) {
    err->print(text);
    err->print(": "_j);
  }
  if (cause != nullptr) {
    cause->printStackTrace();
    return;
  }
  err->println("null"_j);
  err->println("Stacktrace_not_available"_j);
}
