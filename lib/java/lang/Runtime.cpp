#include "lib/java/lang/Runtime.h"

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "lib/java/util/StringTokenizer.h"

extern char** environ;

J_DEFINE_CLASS(java_lang_Runtime, java_lang_Object, java_lang_Runtime::clinit)

java_lang_Runtime* java_lang_Runtime::currentRuntime;

void java_lang_Runtime::clinit() { currentRuntime = jnew<java_lang_Runtime>(); }

void java_lang_Runtime::exec(java_lang_String* command, jStringArray* environment) {
  auto* words = jnew<java_util_StringTokenizer>(command, " \t\n\r"_j, false);
  jStringArray* argv = jNewArray<java_lang_String*>(words->countTokens());
  for (jint i = 0; i < argv->length; i++) argv->data[i] = words->nextToken();
  exec(argv, environment);
}

namespace {

// Collects the started program's exit status so that it leaves no zombie
// behind; the process itself never waits for it.
void* reapChild(void* pid) {
  waitpid(pid_t(reinterpret_cast<intptr_t>(pid)), nullptr, 0);
  return nullptr;
}

void reapInBackground(pid_t pid) {
  pthread_t reaper;
  if (pthread_create(&reaper, nullptr, reapChild, reinterpret_cast<void*>(intptr_t(pid))) == 0) {
    pthread_detach(reaper);
  }
}

// Descriptors above the standard three are not passed on (the system opens
// its own files close-on-exec already; this covers any others).
void closeInheritedDescriptors(posix_spawn_file_actions_t* actions) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(actions, 3);
#else
  (void)actions;
#endif
}

}  // namespace

void java_lang_Runtime::exec(jStringArray* words, jStringArray* /*environment*/) {
  if (words == nullptr || words->length == 0) jThrowErrnoIOException(ENOENT);
  // The vector of words lives on the collected heap (scanned), so the
  // collected texts it points at stay alive while it is built and used.
  auto** argv = static_cast<char**>(jAllocObject(size_t(words->length + 1) * sizeof(char*)));
  for (jint i = 0; i < words->length; i++) argv[i] = words->data[i]->toAnsi();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  closeInheritedDescriptors(&actions);
  pid_t pid;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) jThrowErrnoIOException(error);
  reapInBackground(pid);
}
