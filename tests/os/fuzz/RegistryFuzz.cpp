// libFuzzer target for the registry's values file: the input is a key's
// values file; each name its lines give is queried, then a value is set,
// which rewrites the file in the registry's own format, and every value
// read before must read back the same (type and bytes). The registry
// lives in a temporary configuration folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "os/Registry.h"

using namespace os::registry;

namespace {

std::string valuesFile;
int key = 0;

struct Read {
  std::string name;
  int result;
  uint32_t type;
  std::string data;
};

// The name part of each line, with the file's \\ and \xHH escapes undone
// where they are well formed (others are queried as they stand).
std::vector<std::string> namesOf(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty() && names.size() < 32) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string name;
    for (size_t i = 0; i < equals; i++) {
      if (line[i] == '\\' && i + 1 < equals && line[i + 1] == '\\') {
        name += '\\';
        i++;
      } else if (line[i] == '\\' && i + 3 < equals && line[i + 1] == 'x' && isxdigit(uint8_t(line[i + 2])) &&
                 isxdigit(uint8_t(line[i + 3]))) {
        name += char(std::stoi(std::string(line.substr(i + 2, 2)), nullptr, 16));
        i += 3;
      } else {
        name += line[i];
      }
    }
    names.push_back(name);
  }
  return names;
}

Read query(const std::string& name) {
  Read r{name, 0, 0, ""};
  r.result = queryValue(key, name, &r.type, &r.data);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // On tmpfs where there is one: every write is synced.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/registry-fuzz-XXXXXX" : "/tmp/registry-fuzz-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const char* folder = mkdtemp(name.data());
  if (folder == nullptr) std::abort();
  setenv("HOME", folder, 1);
  setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
  if (createKey(kCurrentUser, "Software\\Pellorin\\Fuzz", &key) != 0) std::abort();
  valuesFile = keyDirectory(key) + "/" + kValuesFileName;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::ofstream(valuesFile, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(size));
  std::vector<Read> before;
  for (const std::string& name : namesOf(text)) before.push_back(query(name));

  // A name no line can hold (a line ends at '\n'), so nothing read changes.
  if (setValue(key, std::string_view("\n", 1), kTypeDword, std::string(4, '\1')) != 0) std::abort();
  for (const Read& earlier : before) {
    Read now = query(earlier.name);
    if (now.result != earlier.result || now.type != earlier.type || now.data != earlier.data) {
      std::fprintf(stderr, "value \"%s\" changed when the file was rewritten (%d -> %d)\n", earlier.name.c_str(),
                   earlier.result, now.result);
      std::abort();
    }
  }
  return 0;
}
