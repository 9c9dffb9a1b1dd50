// One running instance per user: an exclusive flock on "KVT-<program
// name>.lock" in $XDG_RUNTIME_DIR, else in the data directory. The holder
// writes its process id into the file and keeps it locked until it ends;
// a second instance signals that process (SIGUSR1: come to the front) and
// ends with code 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/java/lang/System.h"
#include "platform/loader/LoaderApp.h"

namespace {

std::atomic<bool> raiseRequested{false};

void onRaiseRequest(int) { raiseRequested.store(true, std::memory_order_relaxed); }

std::string lockFileIn(const char* directory, java_lang_String* programName) {
  if (directory == nullptr || *directory == 0) return std::string();
  return std::string(directory) + "/KVT-" + programName->toAnsi() + ".lock";
}

// An open descriptor of the lock file, or -1.
int openLockFile(const std::string& path) {
  if (path.empty()) return -1;
  return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

void publishProcessId(int fd) {
  char text[24];
  int length = snprintf(text, sizeof text, "%ld\n", long(getpid()));
  if (ftruncate(fd, 0) == 0 && pwrite(fd, text, size_t(length), 0) == length) return;
  // Without the id a second instance cannot raise this one; it still ends.
}

// The process id the holder wrote, or 0.
long readProcessId(int fd) {
  char text[24] = {};
  ssize_t length = pread(fd, text, sizeof text - 1, 0);
  if (length <= 0) return 0;
  char* end = nullptr;
  long pid = strtol(text, &end, 10);
  return end != text && pid > 1 ? pid : 0;
}

void listenForRaiseRequests() {
  struct sigaction action = {};
  action.sa_handler = onRaiseRequest;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace

void rt_loader_LoaderApp::keepSingleInstance() {
  java_lang_String* runtimeDir = java_lang_System::getenv("XDG_RUNTIME_DIR"_j);
  int fd = openLockFile(lockFileIn(runtimeDir == nullptr ? nullptr : runtimeDir->toAnsi(), programName));
  if (fd < 0 && dataDirectoryPath != nullptr)
    fd = openLockFile(lockFileIn(dataDirectoryPath->toAnsi(), programName));
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    listenForRaiseRequests();
    publishProcessId(fd);
    return;  // the descriptor stays open (and locked) until the process ends
  }
  // Another instance holds the lock (or none could be made): ask the first
  // one to bring its window to the front, and end at once. The holder raises
  // its own window, so its stored window handle is not needed here.
  long holder = fd >= 0 ? readProcessId(fd) : 0;
  if (holder != 0) kill(pid_t(holder), SIGUSR1);
  std::exit(1);
}

jboolean rt_loader_LoaderApp::takeRaiseRequest() {
  return raiseRequested.exchange(false, std::memory_order_relaxed);
}
