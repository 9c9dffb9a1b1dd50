/*
 * Decodes a PNG held in memory to RGBA. The chunk walk in decodePng verifies checksums, takes the
 * dimensions from the header and joins the image data; after the end chunk the whole is inflated,
 * unfiltered and widened to four channels. The later stages index without bounds checks of their
 * own, relying on the sizes established before them. Faults leave as exceptions, to which readPng
 * adds the path.
 */
#include "tools/fonttool/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fonttool {

namespace {

[[noreturn]] void refuse(const std::string& why) { throw std::runtime_error("PNG: " + why); }

uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct Header {
  uint32_t width = 0, height = 0;
  int channels = 0;
};

Header headerOf(const uint8_t* data, uint32_t length) {
  if (length != 13) refuse("bad IHDR");
  Header h;
  h.width = bigEndian(data);
  h.height = bigEndian(data + 4);
  int depth = data[8], type = data[9];
  // With four channels this bounds the filtered data at (4096 * 4 + 1) * 4096 bytes, about 67 MB,
  // so the size products below cannot overflow.
  if (h.width == 0 || h.height == 0 || h.width > 4096 || h.height > 4096) refuse("size out of range");
  if (depth != 8) refuse("only 8 bits per sample");
  if (data[10] != 0 || data[11] != 0) refuse("unknown compression or filter method");
  if (data[12] != 0) refuse("interlaced");
  switch (type) {
    case 0: h.channels = 1; break;
    case 2: h.channels = 3; break;
    case 4: h.channels = 2; break;
    case 6: h.channels = 4; break;
    default: refuse("colour type " + std::to_string(type) + " is not read");
  }
  return h;
}

// The exact size is known beforehand. A longer stream fails for lack of room and a shorter one
// leaves size below expected, so both are refused and the row loops can trust the length.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& compressed, size_t expected) {
  std::vector<uint8_t> out(expected);
  uLongf size = uLongf(expected);
  int rc = uncompress(out.data(), &size, compressed.data(), uLong(compressed.size()));
  if (rc != Z_OK || size != expected) refuse("image data does not inflate to the picture's size");
  return out;
}

// Picks the neighbour nearest to a + b - c. For a = 10, b = 20, c = 12 the estimate is 18, with
// distances 8, 2 and 6, so b wins. Ties must go to a, then b, as the format demands, or the
// decoded bytes drift.
int paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters in place; answers the rows without filter bytes.
std::vector<uint8_t> unfiltered(std::vector<uint8_t>& raw, const Header& h) {
  // Filters work on bytes, so bpp is the step back to the same channel of the pixel on the left.
  size_t stride = size_t(h.width) * size_t(h.channels), bpp = size_t(h.channels);
  std::vector<uint8_t> rows(stride * h.height);
  // Stands in for the row above the first one, which the format treats as zeros.
  std::vector<uint8_t> none(stride, 0);
  for (size_t y = 0; y < h.height; y++) {
    const uint8_t* in = &raw[y * (stride + 1)];
    uint8_t* row = &rows[y * stride];
    const uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : none.data();
    int filter = in[0];
    in++;
    for (size_t x = 0; x < stride; x++) {
      int a = x >= bpp ? row[x - bpp] : 0, b = up[x], c = x >= bpp ? up[x - bpp] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: predicted = paeth(a, b, c); break;
        default: refuse("unknown row filter " + std::to_string(filter));
      }
      // The sum wraps modulo 256: 200 + 100 gives 44. The result must be stored before moving
      // right, because later bytes of this row and the next predict from it.
      row[x] = uint8_t(in[x] + predicted);
    }
  }
  return rows;
}

Picture rgbaOf(const std::vector<uint8_t>& rows, const Header& h) {
  Picture p;
  p.width = int(h.width);
  p.height = int(h.height);
  p.channels = 4;
  size_t count = size_t(h.width) * h.height;
  p.pixels.resize(count * 4);
  for (size_t i = 0; i < count; i++) {
    const uint8_t* s = &rows[i * size_t(h.channels)];
    uint8_t* d = &p.pixels[i * 4];
    // Grey is copied into all three colours; a picture without alpha becomes opaque.
    bool grey = h.channels <= 2;
    d[0] = s[0];
    d[1] = grey ? s[0] : s[1];
    d[2] = grey ? s[0] : s[2];
    d[3] = h.channels == 2 ? s[1] : h.channels == 4 ? s[3] : 0xFF;
  }
  return p;
}

}  // namespace

Picture decodePng(const std::vector<uint8_t>& bytes) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) refuse("not a PNG file");
  Header h;
  std::vector<uint8_t> compressed;
  bool ended = false;
  for (size_t at = 8; !ended;) {
    // Twelve bytes are the length, type and checksum around a chunk's data. The checks here keep
    // at within the file, so the subtraction cannot wrap, and a file without IEND ends as
    // truncated.
    if (bytes.size() - at < 12) refuse("truncated");
    uint32_t length = bigEndian(&bytes[at]);
    if (length > bytes.size() - at - 12) refuse("truncated");
    std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    const uint8_t* data = &bytes[at + 8];
    // The checksum covers the type and data but not the length field, hence length + 4 bytes from
    // at + 4.
    if (uint32_t(crc32(crc32(0, nullptr, 0), &bytes[at + 4], length + 4)) != bigEndian(data + length))
      refuse("bad checksum in " + type);
    if (at == 8 && type != "IHDR") refuse("IHDR does not come first");
    if (type == "IHDR") h = headerOf(data, length);
    else if (type == "PLTE") refuse("palette pictures are not read");
    else if (type == "IDAT") compressed.insert(compressed.end(), data, data + length);
    else if (type == "IEND") ended = true;
    at += 12 + size_t(length);
  }
  if (compressed.empty()) refuse("no image data");
  // Each row carries one leading filter byte: 10 RGB pixels take 31 bytes.
  std::vector<uint8_t> raw = inflated(compressed, (size_t(h.width) * size_t(h.channels) + 1) * h.height);
  return rgbaOf(unfiltered(raw, h), h);
}

Picture readPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the picture " + path);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  try {
    return decodePng(bytes);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

}  // namespace fonttool
