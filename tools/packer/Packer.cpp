// Packs a folder into the game's built-in archive: a zip file exactly as the
// archive reader accepts it, then scrambled.
//
//   packer <folder> <output> [--plain]
//
// Entries are the folder's files, named by their path below it with '/'
// separators, in byte-wise sorted order. Every entry has a local header
// with its CRC-32 and both sizes (no data descriptors); it is stored when
// deflating would not make it smaller (pictures, sounds and nested archives
// usually), else raw-deflated. A central directory and the end record
// follow, so the unscrambled file is an ordinary zip. --plain skips the
// scrambling (for checking the archive with other zip tools).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ArchiveScramble.h"

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;
  std::vector<uint8_t> data;        // as stored in the archive
  uint32_t crc = 0;
  uint32_t uncompressedSize = 0;
  uint16_t method = 0;              // 0 stored, 8 deflated
  uint32_t headerOffset = 0;
};

[[noreturn]] void fail(const std::string& message) {
  fprintf(stderr, "packer: %s\n", message.c_str());
  exit(1);
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Raw deflate (no zlib header), at the best compression.
std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& input) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) fail("deflateInit2");
  std::vector<uint8_t> out(deflateBound(&z, uLong(input.size())) + 16);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = uInt(input.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) fail("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Entry makeEntry(const std::string& name, std::vector<uint8_t> content) {
  Entry e;
  e.name = name;
  e.uncompressedSize = uint32_t(content.size());
  e.crc = uint32_t(crc32(0, content.data(), uInt(content.size())));
  std::vector<uint8_t> packed = deflateRaw(content);
  if (packed.size() < content.size()) {
    e.method = 8;
    e.data = std::move(packed);
  } else {
    e.data = std::move(content);
  }
  return e;
}

std::vector<Entry> collectEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    names.push_back(fs::relative(item.path(), folder).generic_string());
  }
  std::sort(names.begin(), names.end());
  std::vector<Entry> entries;
  for (const std::string& name : names) {
    if (name.size() > 0xffff) fail("name too long: " + name);
    entries.push_back(makeEntry(name, readFile(folder / name)));
  }
  return entries;
}

class Writer {
public:
  void u16(uint32_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  }
  void raw(const void* data, size_t n) {
    auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + n);
  }
  std::vector<uint8_t> bytes;
};

// Fixed time stamp (1980-01-01 00:00) so that archives are reproducible.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

void writeLocalHeader(Writer& w, Entry& e) {
  e.headerOffset = uint32_t(w.bytes.size());
  w.u32(0x04034B50);
  w.u16(20);
  w.u16(0);
  w.u16(e.method);
  w.u16(kDosTime);
  w.u16(kDosDate);
  w.u32(e.crc);
  w.u32(uint32_t(e.data.size()));
  w.u32(e.uncompressedSize);
  w.u16(uint32_t(e.name.size()));
  w.u16(0);
  w.raw(e.name.data(), e.name.size());
  w.raw(e.data.data(), e.data.size());
}

void writeCentralHeader(Writer& w, const Entry& e) {
  w.u32(0x02014B50);
  w.u16(20);
  w.u16(20);
  w.u16(0);
  w.u16(e.method);
  w.u16(kDosTime);
  w.u16(kDosDate);
  w.u32(e.crc);
  w.u32(uint32_t(e.data.size()));
  w.u32(e.uncompressedSize);
  w.u16(uint32_t(e.name.size()));
  w.u16(0);  // extra
  w.u16(0);  // comment
  w.u16(0);  // disk
  w.u16(0);  // internal attributes
  w.u32(0);  // external attributes
  w.u32(e.headerOffset);
  w.raw(e.name.data(), e.name.size());
}

std::vector<uint8_t> buildZip(std::vector<Entry>& entries) {
  if (entries.size() > 0xffff) fail("too many entries");
  Writer w;
  for (Entry& e : entries) writeLocalHeader(w, e);
  uint32_t directoryOffset = uint32_t(w.bytes.size());
  for (const Entry& e : entries) writeCentralHeader(w, e);
  uint32_t directorySize = uint32_t(w.bytes.size()) - directoryOffset;
  w.u32(0x06054B50);
  w.u16(0);
  w.u16(0);
  w.u16(uint32_t(entries.size()));
  w.u16(uint32_t(entries.size()));
  w.u32(directorySize);
  w.u32(directoryOffset);
  w.u16(0);
  return std::move(w.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail("usage: packer <folder> <output> [--plain]");
  bool plain = argc > 3 && std::string(argv[3]) == "--plain";
  std::vector<Entry> entries = collectEntries(argv[1]);
  std::vector<uint8_t> zip = buildZip(entries);
  if (zip.size() > 0x7fffffff) fail("archive larger than 2 GiB");
  if (!plain) archive_scramble::scramble(zip.data(), zip.size());
  std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(zip.data()), std::streamsize(zip.size()));
    if (!out) fail("cannot write " + temporary);
  }
  fs::rename(temporary, argv[2]);
  return 0;
}
