#include "lib/java/lang/System.h"

#include <sys/utsname.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "lib/java/io/BufferedInputStream.h"
#include "lib/java/io/BufferedOutputStream.h"
#include "lib/java/io/FileInputStream.h"
#include "lib/java/io/FileOutputStream.h"
#include "lib/java/util/Properties.h"

J_DEFINE_CLASS(java_lang_System, java_lang_Object, java_lang_System::clinit)

java_util_Properties* java_lang_System::props;
java_io_InputStream* java_lang_System::in;
java_io_PrintStream* java_lang_System::out;
java_io_PrintStream* java_lang_System::err;

namespace {

std::atomic<bool> clockStepped{false};
std::atomic<jlong> steppedTicks{0};

// Milliseconds of CLOCK_MONOTONIC, 64-bit, so the count never wraps.
jlong tickCount() {
  if (clockStepped.load(std::memory_order_acquire)) return steppedTicks.load(std::memory_order_relaxed);
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return jlong(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

jlong wallClockOffset() { return jlong(time(nullptr)) * 1000 - tickCount(); }

// Written by the main thread only (at start-up and on resync), read by any.
// Set before main, so every class initialiser may read the clock.
std::atomic<jlong> clockOffset{wallClockOffset()};

// The maker's web address; no page depends on it.
constexpr char kVendorUrl[] = "https://pellorin.example/";

constexpr jint kInputBufferSize = 2048;
constexpr jint kOutputBufferSize = 128;

java_io_PrintStream* standardPrintStream(jint fd) {
  return jnew<java_io_PrintStream>(
      jnew<java_io_BufferedOutputStream>(jnew<java_io_FileOutputStream>(fd), kOutputBufferSize), true);
}

}  // namespace

jlong java_lang_System::currentTimeMillis() { return tickCount() + clockOffset.load(std::memory_order_relaxed); }

// A stepped clock keeps its anchor: a jump would disturb the timers it paces.
void java_lang_System::resyncClock() {
  if (!clockIsStepped()) clockOffset.store(wallClockOffset(), std::memory_order_relaxed);
}

jlong java_lang_System::monotonicMillis() { return tickCount(); }

// Continues from the real count, so nothing already waiting sees a jump.
void java_lang_System::useSteppedClock() {
  if (clockIsStepped()) return;
  steppedTicks.store(tickCount(), std::memory_order_relaxed);
  clockStepped.store(true, std::memory_order_release);
}

jboolean java_lang_System::clockIsStepped() { return clockStepped.load(std::memory_order_acquire); }

void java_lang_System::advanceSteppedClock(jlong ms) {
  if (ms > 0) steppedTicks.fetch_add(ms, std::memory_order_relaxed);
}

// Other class initialisers may ask before this class's has run (or, in a
// cycle of initialisers, while it runs: then there is nothing yet).
java_lang_String* java_lang_System::getProperty(java_lang_String* key) {
  jInitClass(&classRecord);
  return props == nullptr ? nullptr : props->getProperty(key);
}

java_lang_String* java_lang_System::getenv(java_lang_String* name) {
  const char* value = ::getenv(name->toAnsi());
  if (value == nullptr || *value == 0) return nullptr;
  return jStringFromAnsi(value, jint(strlen(value)));
}

// The operating system is named as uname names it: "Linux", the kernel
// release and the machine.
java_util_Properties* java_lang_System::initProperties(java_util_Properties* p) {
  utsname system;
  if (uname(&system) != 0) {
    strcpy(system.sysname, "Linux");
    strcpy(system.release, "");
    strcpy(system.machine, "");
  }
  p->put("java.class.version"_j, "45.3"_j);
  p->put("java.vendor"_j, "Pellorin"_j);
  p->put("java.vendor.url"_j, jStringFromAnsi(kVendorUrl, -1));
  p->put("java.version"_j, "1.1.8"_j);
  p->put("java.home"_j, "."_j);
  p->put("java.class.path"_j, "."_j);
  p->put("user.home"_j, "."_j);
  p->put("user.dir"_j, "."_j);
  p->put("line.separator"_j, "\r\n"_j);
  p->put("file.separator"_j, "/"_j);
  p->put("path.separator"_j, ":"_j);
  p->put("os.arch"_j, jStringFromAnsi(system.machine, -1));
  p->put("os.version"_j, jStringFromAnsi(system.release, -1));
  p->put("os.name"_j, jStringFromAnsi(system.sysname, -1));
  return p;
}

void java_lang_System::clinit() {
  props = initProperties(jnew<java_util_Properties>());
  in = jnew<java_io_BufferedInputStream>(
      jnew<java_io_FileInputStream>(jnew<java_io_FileDescriptor>(0)), kInputBufferSize);
  out = standardPrintStream(1);
  err = standardPrintStream(2);
}
