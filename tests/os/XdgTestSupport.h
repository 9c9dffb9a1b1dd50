// A temporary home for the per-user folders: the XDG variables and HOME
// point into a fresh directory for the life of the object, so tests never
// touch the real home.
#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace xdgtest {

class ScopedVariable {
public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

class TempHome {
public:
  TempHome()
      : root_(makeRoot()),
        home_("HOME", root_ + "/home"),
        config_("XDG_CONFIG_HOME", root_ + "/config"),
        data_("XDG_DATA_HOME", root_ + "/data") {}
  ~TempHome() {
    std::error_code ignored;
    // Tests may leave read-only directories behind.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    for (auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  const std::string& root() const { return root_; }
  std::string config() const { return root_ + "/config"; }
  std::string data() const { return root_ + "/data"; }

private:
  static std::string makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xdgtest-XXXXXX").string();
    return mkdtemp(pattern.data());
  }
  std::string root_;
  ScopedVariable home_, config_, data_;
};

inline mode_t modeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace xdgtest
