// PNG decoder: grey, RGB, palette, grey with alpha and RGBA, 8 bits per
// channel or (grey and palette) 1, 2 or 4 bits per pixel. Not supported:
// 16-bit channels, interlaced files, transparency other than one palette
// entry named by a one-byte tRNS. CRCs and the signature are not checked.
//
// Three outputs: indexed (8-bit indices and a palette), ARGB, or mask mode,
// where the picture's levels are ANDed into the alpha of a caller's pixels.
//
// Pipeline: IHDR -> chunk walk (PLTE, tRNS, up to the first IDAT) -> per
// row: inflate -> unfilter -> unpack -> convert into the chosen output.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "lib/java/util/zip/Inflater.h"
#include "platform/image/ImageDecoder.h"

namespace {

[[noreturn]] void fail() { rt_image_ImageDecoder::formatError(); }

constexpr size_t inputPiece = 1024;
constexpr uint64_t maxDeflateRatio = 1032;
// Zero bytes in front of every row: the left neighbours of its first pixel.
constexpr jint rowLead = 4;

enum ColourType { grey = 0, rgb = 2, indexed = 3, greyAlpha = 4, rgba = 6 };

int channelsOf(int colourType) {
  switch (colourType) {
    case grey: return 1;
    case rgb: return 3;
    case indexed: return 1;
    case greyAlpha: return 2;
    case rgba: return 4;
    default: return 0;
  }
}

struct Header {
  jint width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  int bitsPerPixel = 0;
  size_t rowBytes = 0;
};

class PngReader {
public:
  PngReader(jbyteArray* bytes, size_t start)
      : array(bytes), data(reinterpret_cast<const uint8_t*>(bytes->data)), size(size_t(bytes->length)), pos(start) {}

  uint32_t u32(size_t p) const {
    return uint32_t(data[p]) << 24 | uint32_t(data[p + 1]) << 16 | uint32_t(data[p + 2]) << 8 | data[p + 3];
  }
  void need(size_t p, size_t n) const {
    if (p > size || n > size - p) fail();
  }
  bool typeIs(size_t p, const char* type) const { return std::memcmp(data + p, type, 4) == 0; }

  Header readHeader();
  void readChunksUntilImageData(const Header& h);
  // Whether the bytes from the first IDAT to the end could hold a deflate
  // stream of `inflated` bytes: deflate expands at most 1032 times (a
  // 258-byte match in two bits), plus a literal to start the matches from.
  bool couldInflateTo(uint64_t inflated) const {
    return inflated <= uint64_t(size - chunkPos) * maxDeflateRatio + 258;
  }
  // The next `count` bytes of inflated image data into out[off ..].
  void inflateInto(java_util_zip_Inflater* inflater, jbyteArray* out, jint off, jint count);

  jbyteArray* array;
  const uint8_t* data;
  size_t size;
  size_t pos;
  jint palette[256];
  int paletteEntries = 0;
  int transparentEntry = -1;
  // The IDAT being fed: next unread byte and bytes left in it.
  size_t chunkPos = 0;
  size_t chunkLeft = 0;

private:
  void feed(java_util_zip_Inflater* inflater);
};

Header PngReader::readHeader() {
  Header h;
  pos += 8;  // signature
  need(pos, 8 + 13);
  if (!typeIs(pos + 4, "IHDR") || u32(pos) < 13) fail();
  size_t body = pos + 8;
  uint32_t width = u32(body), height = u32(body + 4);
  h.bitDepth = data[body + 8];
  h.colourType = data[body + 9];
  if (data[body + 12] != 0) fail();  // interlaced
  int channels = channelsOf(h.colourType);
  if (channels == 0) fail();
  bool packable = h.colourType == grey || h.colourType == indexed;
  if (h.bitDepth != 8 && !(packable && (h.bitDepth == 1 || h.bitDepth == 2 || h.bitDepth == 4))) fail();
  if (width == 0 || height == 0 || uint64_t(width) * height > uint64_t(rt_image_ImageDecoder::maxPixels)) fail();
  h.width = jint(width);
  h.height = jint(height);
  h.bitsPerPixel = channels * h.bitDepth;
  h.rowBytes = (size_t(width) * size_t(h.bitsPerPixel) + 7) / 8;
  pos = body + u32(pos) + 4;
  return h;
}

void PngReader::readChunksUntilImageData(const Header& h) {
  for (;;) {
    need(pos, 8);
    size_t length = u32(pos);
    size_t body = pos + 8;
    need(body, length);
    if (typeIs(pos + 4, "IDAT")) {
      chunkPos = body;
      chunkLeft = length;
      return;
    }
    if (typeIs(pos + 4, "IEND")) fail();
    if (typeIs(pos + 4, "PLTE") && h.colourType == indexed) {
      if (length > 3 * 256) fail();
      paletteEntries = int(length / 3);
      for (int i = 0; i < paletteEntries; i++) {
        const uint8_t* c = data + body + 3 * size_t(i);
        palette[i] = jint(0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
      }
    } else if (typeIs(pos + 4, "tRNS") && h.colourType == indexed && paletteEntries > 0 && length == 1) {
      transparentEntry = data[body];
    }
    pos = body + length + 4;
  }
}

// Hands the inflater the next piece of image data; past the end of an IDAT
// the next chunk is taken to continue it.
void PngReader::feed(java_util_zip_Inflater* inflater) {
  while (chunkLeft == 0) {
    size_t next = chunkPos + 4;  // the CRC
    need(next, 8);
    chunkLeft = u32(next);
    chunkPos = next + 8;
    need(chunkPos, chunkLeft);
  }
  size_t n = std::min(chunkLeft, inputPiece);
  inflater->setInput(array, jint(chunkPos), jint(n));
  chunkPos += n;
  chunkLeft -= n;
}

void PngReader::inflateInto(java_util_zip_Inflater* inflater, jbyteArray* out, jint off, jint count) {
  while (count > 0) {
    if (inflater->len == 0 && !inflater->finished) feed(inflater);
    jint inputBefore = inflater->len;
    jint n = inflater->inflate(out, off, count);
    if (n > 0) {
      off += n;
      count -= n;
      continue;
    }
    // Nothing produced: the stream ended (or wants a dictionary) before the
    // last row, or zlib made no progress on the input it has.
    if (n < 0 || inflater->finished || inflater->needsDictionary) fail();
    if (inflater->len != 0 && inflater->len == inputBefore) fail();
  }
}

// ---- filters ------------------------------------------------------------------

// The standard predictor: the neighbour nearest to left + up - upper-left,
// ties to left, then up.
inline uint8_t paeth(int a, int b, int c) {
  int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  if (pb <= pc) return uint8_t(b);
  return uint8_t(c);
}

// Paeth with a fixed pixel size, so that the channels of one pixel (which
// do not depend on each other) are predicted side by side. Rows of 8-bit
// channels hold whole pixels, so n is a multiple of bpp.
template <size_t bpp>
void unpaethRow(uint8_t* row, const uint8_t* prior, size_t n) {
  // Left and upper-left neighbours stay in registers instead of being read
  // back from the row just written.
  int left[bpp] = {}, upperLeft[bpp] = {};
  for (size_t i = 0; i < n; i += bpp) {
#pragma GCC unroll 4
    for (size_t k = 0; k < bpp; k++) {
      int up = prior[i + k];
      int value = uint8_t(row[i + k] + paeth(left[k], up, upperLeft[k]));
      row[i + k] = uint8_t(value);
      left[k] = value;
      upperLeft[k] = up;
    }
  }
}

typedef uint8_t ByteVector __attribute__((vector_size(16)));

// Up: every byte plus the byte above, sixteen at a time.
void unfilterUpRow(uint8_t* row, const uint8_t* prior, size_t n) {
  size_t i = 0;
  for (; i + sizeof(ByteVector) <= n; i += sizeof(ByteVector)) {
    ByteVector here, above;
    std::memcpy(&here, row + i, sizeof here);
    std::memcpy(&above, prior + i, sizeof above);
    here += above;
    std::memcpy(row + i, &here, sizeof here);
  }
  for (; i < n; i++) row[i] = uint8_t(row[i] + prior[i]);
}

// Undoes the row's filter in place; row and prior point at the first pixel
// byte, with `rowLead` zero bytes in front of both.
void unfilterRow(int filter, uint8_t* row, const uint8_t* prior, size_t n, size_t bpp) {
  // The left neighbours, reaching into the lead for the first pixel (an
  // unsigned i - bpp would wrap the pointer instead).
  const uint8_t* left = row - bpp;
  switch (filter) {
    case 1:
      for (size_t i = 0; i < n; i++) row[i] = uint8_t(row[i] + left[i]);
      break;
    case 2:
      unfilterUpRow(row, prior, n);
      break;
    case 3:
      for (size_t i = 0; i < n; i++) row[i] = uint8_t(row[i] + ((left[i] + prior[i]) >> 1));
      break;
    case 4:
      switch (bpp) {
        case 1: unpaethRow<1>(row, prior, n); break;
        case 2: unpaethRow<2>(row, prior, n); break;
        case 3: unpaethRow<3>(row, prior, n); break;
        default: unpaethRow<4>(row, prior, n); break;
      }
      break;
    default:
      break;  // 0 and unknown filters leave the row as it is
  }
}

// ---- row converters ---------------------------------------------------------

// The value of pixel x of a row of packed or 8-bit samples.
inline int sampleAt(const uint8_t* row, int x, int bits) {
  if (bits == 8) return row[x];
  int perByte = 8 / bits;
  int shift = 8 - bits * (x % perByte + 1);
  return (row[x / perByte] >> shift) & ((1 << bits) - 1);
}

void storeIndexRow(const uint8_t* row, uint8_t* out, int width, int bits, bool scaleGrey) {
  if (bits == 8) {
    std::memcpy(out, row, size_t(width));
    return;
  }
  int maxLevel = (1 << bits) - 1;
  for (int x = 0; x < width; x++) {
    int v = sampleAt(row, x, bits);
    out[x] = uint8_t(scaleGrey ? v * 255 / maxLevel : v);
  }
}

void paletteRow(const uint8_t* row, jint* out, int width, int bits, const jint* palette) {
  if (bits == 8) {
    for (int x = 0; x < width; x++) out[x] = palette[row[x]];
    return;
  }
  for (int x = 0; x < width; x++) out[x] = palette[sampleAt(row, x, bits)];
}

void maskRow(const uint8_t* row, jint* out, int width, int bits, const jint* palette) {
  for (int x = 0; x < width; x++) {
    uint32_t level = uint32_t(palette[sampleAt(row, x, bits)]) & 0xFF;
    out[x] = jint(uint32_t(out[x]) & (0x00FFFFFFu | level << 24));
  }
}

void greyAlphaRow(const uint8_t* row, jint* out, int width) {
  for (int x = 0; x < width; x++, row += 2) out[x] = jint(uint32_t(row[1]) << 24 | uint32_t(row[0]) * 0x010101u);
}

void rgbRow(const uint8_t* row, jint* out, int width) {
  for (int x = 0; x < width; x++, row += 3)
    out[x] = jint(0xFF000000u | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 | row[2]);
}

void rgbaRow(const uint8_t* row, jint* out, int width) {
  for (int x = 0; x < width; x++, row += 4)
    out[x] = jint(uint32_t(row[3]) << 24 | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 | row[2]);
}

enum class Output { indexedOutput, argbOutput, maskOutput };

java_util_zip_Inflater* sharedInflater() {
  if (rt_image_ImageDecoder::pngInflater == nullptr)
    rt_image_ImageDecoder::pngInflater = jnew<java_util_zip_Inflater>();
  return rt_image_ImageDecoder::pngInflater;
}

}  // namespace

rt_image_Image* rt_image_ImageDecoder::decodePNG(jbyteArray* bytes, jint offset, jboolean intPixels,
                                                 jintArray* maskPixels, jint maskScan) {
  if (offset < 0 || offset > bytes->length) formatError();
  PngReader png(bytes, size_t(offset));
  Header h = png.readHeader();
  std::fill(std::begin(png.palette), std::end(png.palette), 0);
  png.readChunksUntilImageData(h);

  Output output = maskPixels != nullptr && h.bitsPerPixel <= 8 ? Output::maskOutput
                  : h.bitsPerPixel > 8 || intPixels        ? Output::argbOutput
                                                           : Output::indexedOutput;
  if (output == Output::maskOutput) {
    // The mask must lie inside the caller's pixels.
    if (maskScan < h.width || int64_t(h.height - 1) * maskScan + h.width > maskPixels->length) formatError();
  }

  // The palette of values: the file's, or the greys of the bit count.
  const jint* values = png.palette;
  jintArray* sharedGrey = nullptr;
  if (h.colourType != indexed || png.paletteEntries == 0) {
    sharedGrey = greyPalette(h.bitsPerPixel <= 8 ? h.bitsPerPixel : 8);
    values = sharedGrey->data;
  }
  if (png.transparentEntry >= 0 && output == Output::argbOutput) png.palette[png.transparentEntry] = 0;

  size_t rowLength = h.rowBytes;
  if (!png.couldInflateTo(uint64_t(h.height) * (rowLength + 1))) fail();

  jintArray* pixels = nullptr;
  jbyteArray* indexBytes = nullptr;
  jint scan = h.width;
  if (output == Output::maskOutput) {
    pixels = maskPixels;
    scan = maskScan;
  }
  jbyteArray* current = jNewArray<jbyte>(jint(rowLead + rowLength));
  jbyteArray* prior = jNewArray<jbyte>(jint(rowLead + rowLength));
  size_t bpp = std::max(1, h.bitsPerPixel / 8);
  java_util_zip_Inflater* inflater = sharedInflater();
  inflater->reset();
  try {
    for (jint y = 0; y < h.height; y++) {
      // Filter byte in the last lead byte, then the row; the lead is cleared
      // again before unfiltering.
      png.inflateInto(inflater, current, rowLead - 1, jint(rowLength + 1));
      // The picture is made only once its data has begun to arrive, so
      // that a few bytes claiming a huge picture cost nothing.
      if (y == 0 && output == Output::argbOutput) pixels = jNewArray<jint>(h.width * h.height);
      if (y == 0 && output == Output::indexedOutput) indexBytes = jNewArray<jbyte>(h.width * h.height);
      uint8_t* row = reinterpret_cast<uint8_t*>(current->data) + rowLead;
      int filter = row[-1];
      row[-1] = 0;
      unfilterRow(filter, row, reinterpret_cast<uint8_t*>(prior->data) + rowLead, rowLength, bpp);
      if (output == Output::indexedOutput) {
        storeIndexRow(row, reinterpret_cast<uint8_t*>(indexBytes->data) + size_t(y) * size_t(h.width), h.width,
                      h.bitDepth, h.colourType == grey);
      } else {
        jint* out = pixels->data + size_t(y) * size_t(scan);
        if (output == Output::maskOutput) maskRow(row, out, h.width, h.bitDepth, values);
        else if (h.colourType == greyAlpha) greyAlphaRow(row, out, h.width);
        else if (h.colourType == rgb) rgbRow(row, out, h.width);
        else if (h.colourType == rgba) rgbaRow(row, out, h.width);
        else paletteRow(row, out, h.width, h.bitDepth, values);
      }
      std::swap(current, prior);
    }
  } catch (...) {
    inflater->reset();
    throw;
  }
  inflater->reset();

  if (output != Output::indexedOutput) {
    jint transparency = h.colourType == greyAlpha || h.colourType == rgba ? rt_image_Image::alphaTransparency
                        : png.transparentEntry >= 0                       ? rt_image_Image::oneBitTransparency
                                                                          : 0;
    return jnew<rt_image_Image>(h.width, h.height, pixels, 0, scan, transparency,
                                jboolean(h.bitsPerPixel > 8 && output == Output::argbOutput));
  }

  jintArray* palette;
  if (h.colourType == grey) {
    palette = rt_image_Image::greyPalette;
  } else if (sharedGrey != nullptr) {
    palette = sharedGrey;
  } else {
    palette = jNewArray<jint>(256);
    std::copy(std::begin(png.palette), std::end(png.palette), palette->data);
    if (png.transparentEntry >= 0) {
      std::swap(palette->data[0], palette->data[png.transparentEntry]);
      palette->data[0] = 0;
      swapIndexWithZero(indexBytes, png.transparentEntry);
    }
  }
  rt_image_Image* image = jnew<rt_image_Image>(h.width, h.height, 0, h.width,
                                               uint32_t(palette->data[0]) < 0x01000000u ? rt_image_Image::oneBitTransparency : 0);
  image->indices = indexBytes;
  image->palette = palette;
  return image;
}
