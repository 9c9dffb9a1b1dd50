// Shared helpers of the audio tests: a scratch folder, running the sox
// oracle, and moving bytes between files and collected arrays.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Resource.h"
#include "platform/Resources.h"
#include "runtime/J.h"

namespace audiotest {

// A fresh folder under the temporary directory, removed at the end.
class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/audiotestXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    path_ = mkdtemp(name.data());
  }
  ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

inline bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

inline bool haveSox() {
  static const bool found = run("sox --version >/dev/null");
  return found;
}

inline std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline jbyteArray* toByteArray(const std::vector<unsigned char>& bytes) {
  jbyteArray* a = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) a->data[i] = jbyte(bytes[i]);
  return a;
}

// Little-endian 16-bit samples of a raw file.
inline std::vector<int16_t> readRawS16(const std::string& path) {
  std::vector<unsigned char> bytes = readFile(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); i++) samples[i] = int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return samples;
}

inline void putLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; i++) out.push_back((unsigned char)(v >> (8 * i)));
}
inline void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace audiotest

// A resource set over a few named files held in collected arrays.
class test_NamedFiles : public rt_Resources {
  J_CLASS(test_NamedFiles)
public:
  rt_Resource* getResource(java_lang_String* name) override;
  void add(const char* name, const std::vector<unsigned char>& bytes);

  jStringArray* names = jNewArray<java_lang_String*>(0);
  jArray<jbyteArray*>* files = jNewArray<jbyteArray*>(0);
};
