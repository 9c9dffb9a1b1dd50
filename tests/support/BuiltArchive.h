// The archive the build made (dl.bin in the build folder), for the tests
// that look at the game's shipped data as the program reads it.
#pragma once

#include <limits.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ZipResources.h"

namespace test_support {

// The build folder: the one above the test program's own.
inline std::string buildFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string exe(path, size_t(n));
  return exe.substr(0, exe.rfind('/')) + "/..";
}

// Null when the archive is missing or empty.
inline rt_ZipResources* builtArchive() {
  std::ifstream in(buildFolder() + "/dl.bin", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string bytes = all.str();
  if (bytes.empty()) return nullptr;
  jbyteArray* data = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) data->data[i] = jbyte(bytes[i]);
  return rt_ZipResources::fromScrambledArchive(data);
}

}  // namespace test_support
