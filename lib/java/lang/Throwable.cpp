// The printing operations of throwables, which need the standard streams.
#include "lib/java/io/PrintStream.h"
#include "lib/java/io/PrintWriter.h"
#include "lib/java/lang/System.h"

void java_lang_Throwable::printStackTrace() {
  jInitClass(&java_lang_System::classRecord);
  printStackTrace(java_lang_System::err);
}

void java_lang_Throwable::printStackTrace(java_io_PrintStream* s) {
  s->println(static_cast<java_lang_Object*>(this));
  s->println("Stacktrace_not_available"_j);
}

void java_lang_Throwable::printStackTrace(java_io_PrintWriter* w) {
  w->println(static_cast<java_lang_Object*>(this));
  w->write("Stacktrace_not_available"_j);
  w->println();
}
