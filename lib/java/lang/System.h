// The system class: properties, standard streams, environment, array
// copying and the millisecond clock.
#pragma once
#include "lib/java/io/InputStream.h"
#include "lib/java/io/PrintStream.h"

class java_util_Properties;

class java_lang_System : public java_lang_Object {
  J_RECORD(java_lang_System)

public:
  static java_util_Properties* props;
  // Standard input, buffered by 2048 bytes.
  static java_io_InputStream* in;
  // Standard output and error, buffered by 128 bytes and flushed at every
  // line end.
  static java_io_PrintStream* out;
  static java_io_PrintStream* err;

  static void arraycopy(java_lang_Object* src, jint srcPos, java_lang_Object* dst, jint dstPos, jint length) {
    jArrayCopy(src, srcPos, dst, dstPos, length);
  }

  // Wall-clock milliseconds since 1970: the monotonic tick count plus an
  // offset taken at start-up and at every resync. Safe on any thread.
  static jlong currentTimeMillis();
  // Anchors the clock to the C library's time again.
  static void resyncClock();
  // Milliseconds of the tick count alone, which only ever grows.
  static jlong monotonicMillis();

  // A scripted test run lets the clock stand still between its own steps:
  // from here on the tick count moves only when the frame loop advances it
  // past a wait instead of sleeping, so the run goes as fast as the machine
  // draws and never falls behind on a loaded one. Never undone.
  static void useSteppedClock();
  static jboolean clockIsStepped();
  static void advanceSteppedClock(jlong ms);

  static java_util_Properties* getProperties() {
    jInitClass(&classRecord);
    return props;
  }
  static java_lang_String* getProperty(java_lang_String* key);
  // The variable's whole value; null when it is not set or empty.
  static java_lang_String* getenv(java_lang_String* name);
  // Stores the system's properties into p and returns it.
  static java_util_Properties* initProperties(java_util_Properties* p);

  static void clinit();
};
