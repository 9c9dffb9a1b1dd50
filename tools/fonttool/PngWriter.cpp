#include "tools/fonttool/PngWriter.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace fonttool {

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  putU32(out, uint32_t(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + typeAt, uInt(out.size() - typeAt));
  putU32(out, uint32_t(crc));
}

int paeth(int left, int up, int upLeft) {
  int p = left + up - upLeft;
  int pa = abs(p - left), pb = abs(p - up), pc = abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// One row filtered with the given type (0 none ... 4 Paeth), filter byte first.
std::vector<uint8_t> filterRow(int type, const uint8_t* row, const uint8_t* above, size_t length, int bpp) {
  std::vector<uint8_t> out(length + 1);
  out[0] = uint8_t(type);
  for (size_t i = 0; i < length; i++) {
    int left = i >= size_t(bpp) ? row[i - bpp] : 0;
    int up = above != nullptr ? above[i] : 0;
    int upLeft = above != nullptr && i >= size_t(bpp) ? above[i - bpp] : 0;
    int predicted = 0;
    switch (type) {
      case 1: predicted = left; break;
      case 2: predicted = up; break;
      case 3: predicted = (left + up) / 2; break;
      case 4: predicted = paeth(left, up, upLeft); break;
      default: break;
    }
    out[i + 1] = uint8_t(row[i] - predicted);
  }
  return out;
}

// The usual heuristic: the filter whose output, read as signed bytes, has
// the smallest sum of magnitudes; ties go to the lower filter type.
std::vector<uint8_t> bestFilteredRow(const uint8_t* row, const uint8_t* above, size_t length, int bpp) {
  std::vector<uint8_t> best;
  long bestCost = -1;
  for (int type = 0; type <= 4; type++) {
    std::vector<uint8_t> candidate = filterRow(type, row, above, length, bpp);
    long cost = 0;
    for (size_t i = 1; i < candidate.size(); i++) cost += abs(int(int8_t(candidate[i])));
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best = std::move(candidate);
    }
  }
  return best;
}

std::vector<uint8_t> compressed(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  return out;
}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture) {
  if (picture.channels != 1 && picture.channels != 4) throw std::runtime_error("PNG: 1 or 4 channels only");
  size_t rowBytes = size_t(picture.width) * size_t(picture.channels);
  if (picture.pixels.size() != rowBytes * size_t(picture.height)) throw std::runtime_error("PNG: pixel count");

  std::vector<uint8_t> raw;
  for (int y = 0; y < picture.height; y++) {
    const uint8_t* row = picture.pixels.data() + rowBytes * size_t(y);
    const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
    std::vector<uint8_t> filtered = bestFilteredRow(row, above, rowBytes, picture.channels);
    raw.insert(raw.end(), filtered.begin(), filtered.end());
  }

  std::vector<uint8_t> header;
  putU32(header, uint32_t(picture.width));
  putU32(header, uint32_t(picture.height));
  header.push_back(8);                                  // bit depth
  header.push_back(picture.channels == 1 ? 0 : 6);      // grey or RGBA
  header.push_back(0);                                  // deflate
  header.push_back(0);                                  // adaptive filtering
  header.push_back(0);                                  // not interlaced

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", compressed(raw));
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace fonttool
