#include "lib/java/lang/System.h"

#include "lib/java/io/FileOutputStream.h"

J_DEFINE_CLASS(java_lang_System, java_lang_Object, java_lang_System::clinit)

java_io_PrintStream* java_lang_System::out;
java_io_PrintStream* java_lang_System::err;

void java_lang_System::clinit() {
  out = jnew<java_io_PrintStream>(jnew<java_io_FileOutputStream>(1), true);
  err = jnew<java_io_PrintStream>(jnew<java_io_FileOutputStream>(2), true);
}
