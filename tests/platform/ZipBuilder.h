// Builds small zip archives in memory for the archive reader's tests, with
// control over every header field that the reader checks.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/J.h"

struct ZipEntrySpec {
  std::string name;
  std::string content;
  bool deflate = false;
  uint16_t flags = 0;
  int32_t crcDelta = 0;  // added to the true CRC-32
};

inline std::vector<uint8_t> deflateRawBytes(const std::string& content) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&z, uLong(content.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  z.avail_in = uInt(content.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

inline std::vector<uint8_t> buildZip(const std::vector<ZipEntrySpec>& specs, bool centralDirectory = true) {
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  for (const ZipEntrySpec& e : specs) {
    std::vector<uint8_t> data = e.deflate ? deflateRawBytes(e.content)
                                          : std::vector<uint8_t>(e.content.begin(), e.content.end());
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), uInt(e.content.size())));
    u32(0x04034B50);
    u16(20);
    u16(e.flags);
    u16(e.deflate ? 8 : 0);
    u16(0);
    u16(0);
    u32(crc + uint32_t(e.crcDelta));
    u32(uint32_t(data.size()));
    u32(uint32_t(e.content.size()));
    u16(uint32_t(e.name.size()));
    u16(0);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), data.begin(), data.end());
  }
  if (centralDirectory) {
    u32(0x02014B50);  // the reader stops at anything that is not a local header
    for (int i = 0; i < 42; i++) out.push_back(0);
  }
  return out;
}

// A minimal PNG of 8-bit samples: colour type 0 (grey, one byte a pixel) or
// 2 (RGB, three), rows unfiltered.
inline std::vector<uint8_t> buildPng(int width, int height, int colourType, const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    uint32_t crc = uint32_t(crc32(0, typed.data(), uInt(typed.size())));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(body.size() >> shift));
    out.insert(out.end(), typed.begin(), typed.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(crc >> shift));
  };
  auto be32 = [](uint32_t v) { return std::vector<uint8_t>{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; };
  std::vector<uint8_t> header = be32(uint32_t(width));
  std::vector<uint8_t> h = be32(uint32_t(height));
  header.insert(header.end(), h.begin(), h.end());
  header.insert(header.end(), {8, uint8_t(colourType), 0, 0, 0});
  chunk("IHDR", header);
  size_t rowBytes = size_t(width) * (colourType == 2 ? 3 : 1);
  std::vector<uint8_t> raw;
  for (int y = 0; y < height; y++) {
    raw.push_back(0);
    raw.insert(raw.end(), samples.begin() + long(y * rowBytes), samples.begin() + long((y + 1) * rowBytes));
  }
  std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
  uLongf packedSize = uLongf(packed.size());
  compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
  packed.resize(packedSize);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

inline std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline jbyteArray* toByteArray(const std::vector<uint8_t>& bytes) {
  jbyteArray* a = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) a->data[i] = jbyte(bytes[i]);
  return a;
}
