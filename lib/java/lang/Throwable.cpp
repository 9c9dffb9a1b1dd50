// The printing operations of throwables, which need the standard streams.
#include "lib/java/lang/System.h"

void java_lang_Throwable::printStackTrace() {
  jInitClass(&java_lang_System::classRecord);
  printStackTrace(java_lang_System::err);
}

void java_lang_Throwable::printStackTrace(java_io_PrintStream* s) {
  s->println(this);
  s->println("Stacktrace_not_available"_j);
}
