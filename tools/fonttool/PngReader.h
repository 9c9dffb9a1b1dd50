// Reads the pictures a recipe places as glyphs: 8-bit PNG files, not
// interlaced, in grey, grey and alpha, RGB or RGBA (what rsvg-convert and
// ImageMagick write). Anything else is refused rather than guessed at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fonttool/PngWriter.h"

namespace fonttool {

// Answers the picture as RGBA (4 channels, straight alpha); throws
// std::runtime_error naming the fault.
Picture decodePng(const std::vector<uint8_t>& bytes);

Picture readPng(const std::string& path);

}  // namespace fonttool
