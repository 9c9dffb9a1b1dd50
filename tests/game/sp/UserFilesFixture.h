// Shared by the tests of the per-user files: a scratch data directory, a
// registry held in memory, the disk hooks that fail or stop a save at a
// chosen step, and a reader of the files written here independently of the
// code under test (zlib's checksums, the generator from the format header).
#pragma once
#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/sp/UserFile.h"
#include "game/sp/UserFormat.h"
#include "lib/java/io/File.h"
#include "platform/DataDir.h"
#include "platform/Parameters.h"

namespace userfiles {

using Bytes = std::vector<uint8_t>;

// ---- the scratch directory ---------------------------------------------

class ScratchDir {
public:
  ScratchDir() {
    char pattern[] = "/tmp/userfiles-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDir() {
    chmod(path_.c_str(), 0700);
    std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  rt_DataDir* dataDir() const {
    return jnew<rt_DataDir>(jnew<java_io_File>(jStringFromAnsi(path_.data(), jint(path_.size()))));
  }
  // Every name in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (auto& entry : std::filesystem::directory_iterator(path_)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

private:
  std::string path_;
};

inline bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

inline Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// ---- the disk hooks ----------------------------------------------------

// Stands for the process ending in the middle of a save.
struct Crash {};

enum class Fault { none, fail, crash, fullDisk, readOnly };

struct Faults {
  Fault mode = Fault::none;
  int at = 0;      // the step (1 and up) that fails or stops
  int steps = 0;   // the steps counted so far
  bool hit = false;
};

inline Faults& faults() {
  static Faults state;
  return state;
}

// True when this step is to fail; throws Crash when it is to stop.
inline bool stepFails() {
  Faults& f = faults();
  if (f.mode == Fault::none) return false;
  if (f.mode == Fault::readOnly) {
    f.hit = true;
    errno = EROFS;
    return true;
  }
  if (++f.steps != f.at) return false;
  f.hit = true;
  if (f.mode == Fault::crash) throw Crash();
  errno = f.mode == Fault::fullDisk ? ENOSPC : EIO;
  return true;
}

inline int hookedTemporary(char* pattern) {
  if (faults().mode == Fault::readOnly) {
    faults().hit = true;
    errno = EROFS;
    return -1;
  }
  return sp_UserFile::systemHooks.makeTemporary(pattern);
}

inline ssize_t hookedWrite(int fd, const void* data, size_t size) {
  if (faults().mode == Fault::fullDisk && faults().steps + 1 == faults().at && size > 1) {
    // A full disk takes part of the data, then refuses the rest.
    faults().steps++;
    faults().hit = true;
    ssize_t part = sp_UserFile::systemHooks.write(fd, data, size / 2);
    faults().at = -1;  // every later write fails too
    return part;
  }
  if (faults().mode == Fault::fullDisk && faults().at == -1) {
    errno = ENOSPC;
    return -1;
  }
  if (stepFails()) return -1;
  return sp_UserFile::systemHooks.write(fd, data, size);
}

// The flush is counted but not made: the tests stop the program, not the
// machine, and a real flush per step makes the step-by-step tests slow.
inline int hookedFsync(int) { return stepFails() ? -1 : 0; }

inline int hookedRename(const char* from, const char* to) {
  return stepFails() ? -1 : sp_UserFile::systemHooks.rename(from, to);
}

// Installs the hooks for a test's life and takes them out again.
class HookedDisk {
public:
  HookedDisk() {
    faults() = Faults();
    sp_UserFile::hooks = {hookedTemporary, hookedWrite, hookedFsync, hookedRename};
  }
  ~HookedDisk() {
    sp_UserFile::hooks = sp_UserFile::systemHooks;
    faults() = Faults();
  }
  void arm(Fault mode, int at) { faults() = Faults{mode, at, 0, false}; }
  void disarm() { faults() = Faults(); }
  bool hit() const { return faults().hit; }
};

}  // namespace userfiles

// ---- a registry in memory ------------------------------------------------

// A registry key's values as a parameter set; every change is a step that
// the hooks may fail or stop.
class test_MemoryRegistry : public rt_FileParameters {
  J_CLASS(test_MemoryRegistry)

public:
  void setInt(java_lang_String* key, jint value) override {
    if (userfiles::stepFails()) jThrow(jnew<java_lang_RuntimeException>("RegistryNoWriteAccess"_j));
    rt_FileParameters::setInt(key, value);
  }
  jint value(const char* key, jint defaultValue) { return getInt(jStringFromAnsi(key, jint(strlen(key))), defaultValue); }
};

namespace userfiles {

// ---- the independent reader ------------------------------------------------

inline uint32_t bigEndian(const Bytes& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline Bytes keystream(int32_t seed) {
  Bytes k(sp_UserFormat::keystreamLength);
  uint32_t x = uint32_t(seed);
  for (auto& byte : k) {
    x = x * sp_UserFormat::keyMultiplier + sp_UserFormat::keyIncrement;
    byte = uint8_t(x >> 23);
  }
  return k;
}

inline Bytes unscramble(Bytes data, int32_t seed) {
  Bytes k = keystream(seed);
  for (size_t j = 0; j < data.size(); j++) data[j] = uint8_t(data[j] - k[j % k.size()]);
  return data;
}

inline Bytes scrambleBytes(Bytes data, int32_t seed) {
  Bytes k = keystream(seed);
  for (size_t j = 0; j < data.size(); j++) data[j] = uint8_t(data[j] + k[j % k.size()]);
  return data;
}

inline void appendBigEndian(Bytes* b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b->push_back(uint8_t(v >> shift));
}

// The CRC-32 trailer of the profile store holds.
inline bool crcTrailerHolds(const Bytes& plain) {
  if (plain.size() < 4) return false;
  uint32_t crc = uint32_t(crc32(0, plain.data(), uInt(plain.size() - 4)));
  return (crc ^ uint32_t(sp_UserFormat::usersTrailerXor)) == bigEndian(plain, plain.size() - 4);
}

// The Adler-32 trailer of the high-score table holds.
inline bool adlerTrailerHolds(const Bytes& plain) {
  if (plain.size() < 4) return false;
  uint32_t sum = uint32_t(adler32(1, plain.data(), uInt(plain.size() - 4)));
  return (sum ^ uint32_t(sp_UserFormat::highScoresTrailerXor)) == bigEndian(plain, plain.size() - 4);
}

}  // namespace userfiles
