// One running instance per user: an exclusive flock on "KVT-<program
// name>.lock" in $XDG_RUNTIME_DIR, else in the data directory. The holder
// writes its process id into the file and keeps it locked until it ends;
// a second instance signals that process (SIGUSR1: come to the front) and
// ends with code 1. Where no lock file can be made at all, the program says
// so and runs without the guard: ending as if another copy ran would leave
// the user with no program and no word why.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// An open descriptor of the lock file, or -1 with the reason in *error
// (left as it is when there is no path to try).
int openLockFile(const std::string& path, int* error) {
  if (path.empty()) return -1;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) *error = errno;
  return fd;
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

// Where the lock was tried, for the message when none could be made.
std::string describeTried(const std::string& first, const std::string& second) {
  if (first.empty() && second.empty()) return "no folder for it is known";
  std::string tried = first.empty() ? second : second.empty() || second == first ? first : first + "\" or \"" + second;
  return "\"" + tried + "\"";
}

}  // namespace

void rt_loader_LoaderApp::keepSingleInstance() {
  java_lang_String* runtimeDir = java_lang_System::getenv("XDG_RUNTIME_DIR"_j);
  std::string inRuntime = lockFileIn(runtimeDir == nullptr ? nullptr : runtimeDir->toAnsi(), programName);
  std::string inData = dataDirectoryPath == nullptr ? std::string() : lockFileIn(dataDirectoryPath->toAnsi(), programName);
  int openError = ENOENT;
  int fd = openLockFile(inRuntime, &openError);
  if (fd < 0) fd = openLockFile(inData, &openError);
  if (fd < 0) {
    std::fprintf(stderr, "%s: cannot make the lock file (%s: %s); running without the check for another copy\n",
                 programName->toAnsi(), describeTried(inRuntime, inData).c_str(),
                 std::strerror(openError));
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    listenForRaiseRequests();
    publishProcessId(fd);
    return;  // the descriptor stays open (and locked) until the process ends
  }
  int lockError = errno;
  if (lockError != EWOULDBLOCK) {
    // The file system takes no locks (some network file systems): nobody
    // holds this one either.
    std::fprintf(stderr, "%s: cannot lock the lock file: %s; running without the check for another copy\n",
                 programName->toAnsi(), std::strerror(lockError));
    close(fd);
    return;
  }
  // Another instance holds the lock: ask it to bring its window to the
  // front, and end at once. The holder raises its own window, so its stored
  // window handle is not needed here.
  long holder = readProcessId(fd);
  if (holder != 0) kill(pid_t(holder), SIGUSR1);
  std::exit(1);
}

jboolean rt_loader_LoaderApp::takeRaiseRequest() {
  return raiseRequested.exchange(false, std::memory_order_relaxed);
}
