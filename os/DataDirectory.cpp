#include "os/DataDirectory.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace os {

const char* const kVendorFolder = "Pellorin";

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// $HOME, else the password database's entry; empty when neither is usable.
std::string homeDirectory() {
  const char* home = getenv("HOME");
  if (isAbsolute(home)) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return "";
  return isAbsolute(found->pw_dir) ? found->pw_dir : "";
}

// The XDG rule: a relative or empty variable is ignored.
std::string baseFolder(const char* variable, const char* underHome, bool create) {
  const char* given = getenv(variable);
  std::string folder;
  if (isAbsolute(given)) {
    folder = given;
  } else {
    std::string home = homeDirectory();
    if (home.empty()) return "";
    folder = home + "/" + underHome;
  }
  if (create && !makeDirectories(folder)) return "";
  return folder;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (isDirectory(path)) return true;
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) return false;
  // Another process may create it at the same moment.
  return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path));
}

std::string userDataFolder(bool create) { return baseFolder("XDG_DATA_HOME", ".local/share", create); }

std::string userConfigFolder(bool create) { return baseFolder("XDG_CONFIG_HOME", ".config", create); }

std::string programDataDirectory(const std::string& programName, bool createFolder) {
  std::string folder = userDataFolder(createFolder);
  if (folder.empty()) return "";
  return folder + "/" + kVendorFolder + "/" + programName;
}

}  // namespace os
