// Shared helpers of the image decoder tests: a temporary folder, running the
// oracle tools (cjpeg, djpeg, jpegtran, ImageMagick) and reading their
// results back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "runtime/J.h"

namespace decoder_test {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
  TempDir() {
    char pattern[] = "/tmp/decoder-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
  }
  ~TempDir() {
    if (path != "/tmp") std::system(("rm -rf '" + path + "'").c_str());
  }
  std::string file(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// ImageMagick itself, not a wrapper earlier on PATH.
inline std::string magick() {
  return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
}

// Runs a shell command; true when it exited with 0.
inline bool run(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline jbyteArray* toArray(const std::vector<uint8_t>& bytes) {
  jbyteArray* a = jNewArray<jbyte>(jint(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i++) a->data[i] = jbyte(bytes[i]);
  return a;
}

// A binary PGM (P5) or PPM (P6) with 8-bit samples: pixels as opaque ARGB.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

inline bool readPnm(const std::string& path, Picture& picture) {
  std::vector<uint8_t> bytes = readBytes(path);
  std::string head(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
  std::istringstream in(head);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  if ((magic != "P5" && magic != "P6") || maxValue != 255) return false;
  size_t start = size_t(in.tellg()) + 1;
  int channels = magic == "P6" ? 3 : 1;
  size_t count = size_t(picture.width) * size_t(picture.height);
  if (bytes.size() < start + count * size_t(channels)) return false;
  picture.argb.resize(count);
  for (size_t i = 0; i < count; i++) {
    const uint8_t* p = bytes.data() + start + i * size_t(channels);
    uint32_t r = p[0], g = channels == 3 ? p[1] : p[0], b = channels == 3 ? p[2] : p[0];
    picture.argb[i] = 0xFF000000u | r << 16 | g << 8 | b;
  }
  return true;
}

// Raw 8-bit RGBA from ImageMagick ("rgba:" output) as ARGB words.
inline std::vector<uint32_t> rgbaToArgb(const std::vector<uint8_t>& rgba) {
  std::vector<uint32_t> out(rgba.size() / 4);
  for (size_t i = 0; i < out.size(); i++) {
    const uint8_t* p = rgba.data() + i * 4;
    out[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return out;
}

// Pixel (x, y) of an image's current frame or view, palette expanded.
inline uint32_t pixelAt(rt_image_Image* image, int x, int y) {
  jint i = image->offset + y * image->scan + x;
  if (image->pixels) return uint32_t(image->pixels->data[i]);
  return uint32_t(image->palette->data[uint8_t(image->indices->data[i])]);
}

// The largest difference of any channel between an image and a picture.
inline int maxChannelDifference(rt_image_Image* image, const Picture& expected) {
  int worst = 0;
  for (int y = 0; y < expected.height; y++) {
    for (int x = 0; x < expected.width; x++) {
      uint32_t a = pixelAt(image, x, y), b = expected.argb[size_t(y) * size_t(expected.width) + size_t(x)];
      for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        if (d > worst) worst = d;
      }
    }
  }
  return worst;
}

// Runs decode and expects the decoders' shared failure.
template <class F>
void expectFormatError(F decode, const std::string& what) {
  try {
    decode();
    ADD_FAILURE() << what << ": decoded without an error";
  } catch (java_lang_RuntimeException* e) {
    EXPECT_STREQ(e->getMessage()->toAnsi(), "Image format error") << what;
  }
}

}  // namespace decoder_test
