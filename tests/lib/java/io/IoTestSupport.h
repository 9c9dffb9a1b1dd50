// Helpers shared by the stream and file tests: byte and text conversion, a
// temporary directory, and running an oracle program.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/J.h"

namespace iotest {

inline std::vector<uint8_t> bytesOf(jbyteArray* a, jint count = -1) {
  if (count < 0) count = a->length;
  return std::vector<uint8_t>(reinterpret_cast<uint8_t*>(a->data), reinterpret_cast<uint8_t*>(a->data) + count);
}

inline jbyteArray* arrayOf(const std::vector<uint8_t>& v) {
  jbyteArray* a = jNewArray<jbyte>(jint(v.size()));
  if (!v.empty()) memcpy(a->data, v.data(), v.size());
  return a;
}

inline std::u16string u16(java_lang_String* s) {
  return s == nullptr ? u"<null>" : std::u16string(s->chars, size_t(s->count));
}

inline std::string ascii(java_lang_String* s) {
  if (s == nullptr) return "<null>";
  std::string out;
  for (jint i = 0; i < s->count; i++) out += char(s->chars[i]);
  return out;
}

inline java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.data(), jint(s.size())); }

// A fresh directory, removed with everything in it at the end.
class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "iotest-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

// Runs a shell command and returns its standard output; ok tells whether it
// exited with 0.
inline std::string runCommand(const std::string& command, bool* ok = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (ok) *ok = false;
    return out;
  }
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  int status = pclose(pipe);
  if (ok) *ok = status == 0;
  return out;
}

inline std::vector<uint8_t> readFile(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  int c;
  while ((c = fgetc(f)) != EOF) out.push_back(uint8_t(c));
  fclose(f);
  return out;
}

inline void writeFile(const std::string& path, const std::string& content) {
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(content.data(), 1, content.size(), f);
  fclose(f);
}

inline std::string messageOf(java_lang_Throwable* t) { return t->message == nullptr ? "<null>" : ascii(t->message); }

}  // namespace iotest
