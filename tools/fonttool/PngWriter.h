// Writes 8-bit grey (colour type 0) or 8-bit RGBA (colour type 6) PNG files,
// non-interlaced, with one IDAT chunk and no ancillary chunks at all: no
// time, no text, no gamma. The same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fonttool {

struct Picture {
  int width = 0;
  int height = 0;
  int channels = 1;             // 1 grey, 4 RGBA (bytes R, G, B, A)
  std::vector<uint8_t> pixels;  // rows top-down, width * channels bytes each
};

std::vector<uint8_t> encodePng(const Picture& picture);

}  // namespace fonttool
