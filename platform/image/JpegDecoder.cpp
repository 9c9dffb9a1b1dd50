// JPEG decoder: 8-bit baseline, extended sequential and progressive Huffman
// files, grey or YCbCr, luma sampled 1x1, 2x1, 1x2 or 2x2 over 1x1 chroma.
// Not supported: arithmetic coding, 12-bit samples, lossless and
// hierarchical files, CMYK, DNL-defined heights.
//
// Pipeline: markers -> tables -> per scan, MCU by MCU: Huffman decoding into
// coefficient blocks -> (dequantize) -> integer inverse transform -> row
// converters into ARGB. A baseline file whose first scan holds every
// component is decoded directly, one MCU of coefficients at a time; every
// other file keeps all coefficient blocks until EOI. The transform, the
// dequantization of stored blocks and the colour conversion run as SSE2
// kernels (JpegTransform.h, JpegColour.h) that give the plain code's
// results bit for bit.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/image/ImageDecoder.h"
#include "platform/image/JpegColour.h"
#include "platform/image/JpegTables.h"
#include "platform/image/JpegTransform.h"


namespace {

using jpeg_tables::zigzag;

[[noreturn]] void fail() { rt_image_ImageDecoder::formatError(); }

// ---- Huffman tables -------------------------------------------------------

constexpr int lookupBits = 9;

struct HuffmanTable {
  bool defined = false;
  // Codes of up to lookupBits bits: length (0 = longer code) and value,
  // indexed by the next lookupBits bits of the stream.
  uint8_t lookupLength[1 << lookupBits];
  uint8_t lookupValue[1 << lookupBits];
  // Canonical decoding of longer codes, per code length.
  int32_t maxCodePlusOne[17];
  int32_t firstCode[17];
  int32_t firstIndex[17];
  uint8_t values[256];
  // AC symbols whose code and extra bits together fit in lookupBits bits:
  // coefficient value << 16 | run << 8 | bits used; 0 where there is none.
  int32_t fastAc[1 << lookupBits];
};

// Fills fastAc from the lookup table (T.81 F.2.2.1 sign extension).
void buildFastAc(HuffmanTable& t) {
  for (int look = 0; look < (1 << lookupBits); look++) {
    t.fastAc[look] = 0;
    int len = t.lookupLength[look];
    if (len == 0) continue;
    int symbol = t.lookupValue[look];
    int run = symbol >> 4, size = symbol & 15;
    if (size == 0 || len + size > lookupBits) continue;
    int extra = (look << len & ((1 << lookupBits) - 1)) >> (lookupBits - size);
    int value = extra < (1 << (size - 1)) ? extra - (1 << size) + 1 : extra;
    t.fastAc[look] = int32_t(uint32_t(value) << 16) | run << 8 | (len + size);
  }
}

// Builds a table from 16 code counts and their values; false when the
// counts do not describe a prefix code.
bool buildHuffmanTable(HuffmanTable& t, const uint8_t* counts, const uint8_t* values, int valueCount) {
  std::memset(t.lookupLength, 0, sizeof t.lookupLength);
  std::memcpy(t.values, values, size_t(valueCount));
  int32_t code = 0;
  int index = 0;
  for (int len = 1; len <= 16; len++) {
    t.firstCode[len] = code;
    t.firstIndex[len] = index;
    for (int i = 0; i < counts[len - 1]; i++, code++, index++) {
      if (code >= (1 << len)) return false;  // more codes than the length holds
      if (len <= lookupBits) {
        int shift = lookupBits - len;
        for (int fill = code << shift, last = (code + 1) << shift; fill < last; fill++) {
          t.lookupLength[fill] = uint8_t(len);
          t.lookupValue[fill] = values[index];
        }
      }
    }
    t.maxCodePlusOne[len] = code;
    code <<= 1;
  }
  buildFastAc(t);
  t.defined = true;
  return true;
}

// ---- bit reader -----------------------------------------------------------

// Entropy-coded data, most significant bit first, with 0xFF 0x00 stuffing.
// At a marker (or the end of the data) it pads with zero bits so that codes
// can be looked ahead; consuming any padding bit means the data ran into the
// marker, which is an error.
class BitReader {
public:
  void start(const uint8_t* bytes, size_t position, size_t end) {
    data = bytes;
    pos = position;
    limit = end;
    reset();
  }

  // Drops what is buffered (restart markers and scan ends).
  void reset() {
    bits = 0;
    count = 0;
    padding = 0;
    atMarker = false;
  }

  size_t position() const { return pos; }
  void setPosition(size_t p) { pos = p; }

  // Tops the buffer up to more than 56 bits, eight bytes at a time where
  // no 0xFF (stuffing or a marker) lies among them.
  void fill() {
    if (count > 56) return;
    if (!atMarker && limit - pos >= 8 && fillWord()) return;
    fillBytes();
  }

  // The bytes fillBytes() would take, when none of them is 0xFF: the
  // buffer's free whole bytes, read as one big-endian word.
  bool fillWord() {
    int n = (64 - count) >> 3;  // count <= 56: 1 ... 8 bytes
    uint64_t word;
    std::memcpy(&word, data + pos, 8);
    word = __builtin_bswap64(word);
    // A byte of ~word is zero where word holds 0xFF; the bytes not taken
    // are set to 1 so they never count.
    uint64_t inverted = ~word | (n == 8 ? 0 : ~uint64_t(0) >> (8 * n));
    if (((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) != 0) return false;
    int taken = 8 * n;
    bits |= (word >> (64 - taken)) << (64 - taken - count);
    count += taken;
    pos += size_t(n);
    return true;
  }

  void fillBytes() {
    while (count <= 56) {
      uint32_t byte = 0;
      if (!atMarker) {
        if (pos >= limit) {
          atMarker = true;
        } else {
          byte = data[pos];
          if (byte != 0xFF) {
            pos++;
          } else if (pos + 1 < limit && data[pos + 1] == 0x00) {
            pos += 2;
          } else {
            atMarker = true;
            byte = 0;
          }
        }
      }
      if (atMarker) padding += 8;
      bits |= uint64_t(byte) << (56 - count);
      count += 8;
    }
  }

  void skip(int n) {
    bits <<= n;
    count -= n;
    if (count < padding) fail();
  }

  uint32_t peek(int n) const { return uint32_t(bits >> (64 - n)); }

  void ensure(int n) {
    if (count < n) fill();
  }

  uint32_t getBits(int n) {
    if (n == 0) return 0;
    if (count < n) fill();
    uint32_t v = peek(n);
    skip(n);
    return v;
  }

  uint32_t getBit() { return getBits(1); }

  // An n-bit magnitude category with its extra bits, sign-extended (T.81 F.2.2.1).
  int32_t receiveExtend(int n) {
    if (n == 0) return 0;
    int32_t v = int32_t(getBits(n));
    if (v < (1 << (n - 1))) v += int32_t(uint32_t(-1) << n) + 1;
    return v;
  }

  int decode(const HuffmanTable& t) {
    if (count < 16) fill();
    uint32_t look = peek(lookupBits);
    int len = t.lookupLength[look];
    if (len != 0) {
      skip(len);
      return t.lookupValue[look];
    }
    uint32_t code16 = peek(16);
    for (len = lookupBits + 1; len <= 16; len++) {
      int32_t code = int32_t(code16 >> (16 - len));
      if (code < t.maxCodePlusOne[len]) {
        skip(len);
        return t.values[t.firstIndex[len] + code - t.firstCode[len]];
      }
    }
    fail();  // no code of 16 bits or fewer
  }

private:
  const uint8_t* data = nullptr;
  size_t pos = 0;
  size_t limit = 0;
  uint64_t bits = 0;
  int count = 0;
  int padding = 0;
  bool atMarker = false;
};

// ---- inverse transform ----------------------------------------------------

// One 8-point pass: x[n] = 1/2 * sum c(k) X[k] cos((2n+1)k pi/16), every
// product scaled by 65536 and the result rounded with + 65536 >> 17, written
// transposed (stride 8). The odd part is factored as
//   A = X1 + (X3 + X5)/sqrt2, C = X1 - (X3 + X5)/sqrt2,
//   B = X7 + (X3 - X5)/sqrt2, E = X7 - (X3 - X5)/sqrt2,
//   o0 = A c1 + B c7, o1 = C c3 - E c5, o2 = C c5 + E c3, o3 = A c7 - B c1
// (ck = cos(k pi/16)), with X1, X7 and the scaled sums in 4 x units so that
// the 14-bit rotation constants land on the same 65536 scale as the even
// part. With coefficients inside +-coefficientLimit every sum of both
// passes stays inside 32 bits.
// Four lanes of 32-bit integers (compiler vector extension; one SSE2
// register), so that the column pass transforms four columns at once.
typedef int32_t Lanes __attribute__((vector_size(16)));
typedef uint8_t ByteLanes __attribute__((vector_size(4)));
constexpr int laneCount = 4;


// The pass for one row (scalar) or for four columns (T = Lanes); in and
// out step by `step` between the eight inputs and the eight outputs.
template <class T, class In>
inline void inverseTransformPass(const In* in, T* out, int step) {
  T x0 = in[0 * step], x1 = in[1 * step], x2 = in[2 * step], x3 = in[3 * step];
  T x4 = in[4 * step], x5 = in[5 * step], x6 = in[6 * step], x7 = in[7 * step];
  T a0 = (x0 + x4) * 46341, a1 = (x0 - x4) * 46341;
  T b0 = x2 * 60547 + x6 * 25080, b1 = x2 * 25080 - x6 * 60547;
  T e0 = a0 + b0, e3 = a0 - b0, e1 = a1 + b1, e2 = a1 - b1;

  T sum = ((x3 + x5) * 46341 + 8192) >> 14;
  T difference = ((x3 - x5) * 46341 + 8192) >> 14;
  T a = x1 * 4 + sum, c = x1 * 4 - sum;
  T b = x7 * 4 + difference, e = x7 * 4 - difference;
  T o0 = a * 16069 + b * 3196, o3 = a * 3196 - b * 16069;
  T o1 = c * 13623 - e * 9102, o2 = c * 9102 + e * 13623;

  out[0 * step] = (e0 + o0 + 65536) >> 17;
  out[7 * step] = (e0 - o0 + 65536) >> 17;
  out[1 * step] = (e1 + o1 + 65536) >> 17;
  out[6 * step] = (e1 - o1 + 65536) >> 17;
  out[2 * step] = (e2 + o2 + 65536) >> 17;
  out[5 * step] = (e2 - o2 + 65536) >> 17;
  out[3 * step] = (e3 + o3 + 65536) >> 17;
  out[4 * step] = (e3 - o3 + 65536) >> 17;
}

// One row of coefficients; a row with only its first coefficient (most of
// them) is a constant.
inline void inverseTransformRow(const int16_t* in, int32_t* out) {
  if ((in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0) {
    int32_t dc = (in[0] * 46341 + 65536) >> 17;
    for (int n = 0; n < 8; n++) out[n] = dc;
    return;
  }
  inverseTransformPass<int32_t>(in, out, 1);
}

// Dequantized coefficients of 8-bit pictures lie within +-1152 (DC at most
// 1024, plus half a quantization step); corrupt files are held to a range in
// which the transform cannot overflow.
constexpr int32_t coefficientLimit = 1536;

inline int16_t dequantize(int32_t value, uint32_t q) {
  int32_t v = value * int32_t(q);
  return int16_t(v < -coefficientLimit ? -coefficientLimit : v > coefficientLimit ? coefficientLimit : v);
}

// Dequantized coefficients (natural order) -> 8x8 samples at out (stride):
// rows first, then the columns four at a time. The SSE2 transform does the
// same arithmetic faster; this one takes the blocks it leaves.
void inverseTransformPlain(const int16_t* block, uint8_t* out, int stride) {
  Lanes rows[16], result[16];  // row r: lanes 2r (columns 0-3) and 2r + 1 (4-7)
  int32_t* scalar = reinterpret_cast<int32_t*>(rows);
  for (int r = 0; r < 8; r++) inverseTransformRow(block + r * 8, scalar + r * 8);
  inverseTransformPass<Lanes>(rows, result, 2);
  inverseTransformPass<Lanes>(rows + 1, result + 1, 2);
  for (int i = 0; i < 16; i++) {
    Lanes v = result[i] + 128;
    v &= ~(v >> 31);              // negatives to 0
    v |= ((255 - v) >> 31) & 255;  // above 255: low byte 255
    ByteLanes bytes = __builtin_convertvector(v, ByteLanes);
    std::memcpy(out + (i >> 1) * stride + (i & 1) * laneCount, &bytes, laneCount);
  }
}

void inverseTransform(const int16_t* block, uint8_t* out, int stride) {
  if (!jpeg_transform::inverseTransform8x8(block, out, stride)) inverseTransformPlain(block, out, stride);
}

// A block with only its DC coefficient is one flat level: both passes of
// the transform reduce to the same rounding of that coefficient.
void inverseTransformFlat(int16_t dc, uint8_t* out, int stride) {
  int32_t rowLevel = (dc * 46341 + 65536) >> 17;
  int32_t level = ((rowLevel * 46341 + 65536) >> 17) + 128;
  uint8_t sample = uint8_t(level < 0 ? 0 : level > 255 ? 255 : level);
  for (int y = 0; y < 8; y++) std::memset(out + y * stride, sample, 8);
}

// ---- the decoder ------------------------------------------------------------

struct Component {
  int id = 0;
  int h = 1, v = 1;
  int quantTable = 0;
  int dcTable = 0, acTable = 0;
  int dcPredictor = 0;
  // Blocks this component really has (non-interleaved scans cover these)
  // and the blocks of the padded MCU grid (interleaved scans, storage).
  int blocksWide = 0, blocksHigh = 0;
  int gridBlocksWide = 0, gridBlocksHigh = 0;
  std::vector<int16_t> coefficients;  // buffered decoding: 64 per grid block

  int16_t* blockAt(int bx, int by) {
    return coefficients.data() + (size_t(by) * size_t(gridBlocksWide) + size_t(bx)) * 64;
  }
};

struct Scan {
  int count = 0;
  int components[3] = {0, 0, 0};  // indices into the frame's components
  int ss = 0, se = 63, ah = 0, al = 0;
};

class JpegDecoder {
public:
  JpegDecoder(const uint8_t* bytes, size_t length) : data(bytes), size(length) {}

  jintArray* decode();
  int width = 0, height = 0;

private:
  const uint8_t* data;
  size_t size;
  size_t pos = 0;

  uint16_t quant[4][64];  // zig-zag order, as stored in the file
  bool quantDefined[4] = {false, false, false, false};
  HuffmanTable dcTables[4];
  HuffmanTable acTables[4];

  bool frameSeen = false;
  bool progressive = false;
  // What the application segments say about the colour space.
  bool sawJfif = false;
  bool sawAdobe = false;
  int adobeTransform = 0;
  int componentCount = 0;
  Component comps[3];
  int maxH = 1, maxV = 1;
  int mcusWide = 0, mcusHigh = 0;
  int restartInterval = 0;

  bool firstScanSeen = false;
  bool buffered = false;
  bool bufferedScanRead = false;
  int endOfBandRun = 0;
  BitReader bits;
  jintArray* pixels = nullptr;

  // Work storage of direct decoding: one MCU of coefficients.
  int16_t mcuBlock[64];
  // Samples of one MCU per component (luma up to 16x16).
  uint8_t mcuSamples[3][256];
  jpeg_colour::ChromaTerms chromaTerms;

  uint32_t u16(size_t p) const { return uint32_t(data[p]) << 8 | data[p + 1]; }

  void readFrame(size_t seg, size_t len, bool isProgressive);
  void readHuffmanTables(size_t seg, size_t len);
  void readQuantTables(size_t seg, size_t len);
  void readRestartInterval(size_t len, size_t seg);
  void readApplicationSegment(uint32_t marker, size_t seg, size_t len);
  bool holdsRgb() const;
  // Returns true when the image is complete (direct decoding).
  bool readScan(size_t seg, size_t len);
  void startDecoding(const Scan& scan);
  void installDefaultTables();
  void checkScanTables(const Scan& scan);
  void decodeScan(const Scan& scan);
  void expectRestart(int index);
  void decodeMcuDirect(const Scan& scan, int mx, int my);
  void decodeBlockBuffered(const Scan& scan, Component& c, int16_t* block);
  // Returns whether any AC coefficient was decoded.
  bool decodeBaselineBlock(Component& c, int16_t* block, const uint16_t* q);
  void decodeDcFirst(Component& c, int16_t* block, int al);
  void decodeDcRefine(int16_t* block, int al);
  void decodeAcFirst(const Scan& scan, const HuffmanTable& ac, int16_t* block);
  void decodeAcRefine(const Scan& scan, const HuffmanTable& ac, int16_t* block);
  void finishBuffered();
  void transformStoredBlocks(Component& c, const int16_t* q, int mx, int my);
  void transformBlock(const Component& c, int16_t* dequantized, int bx, int by);
  void emitMcu(int mx, int my);
  bool firstScanFits(const Scan& scan) const;
  void allocatePixels();
};

jintArray* JpegDecoder::decode() {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) fail();
  pos = 2;
  for (;;) {
    if (pos >= size || data[pos] != 0xFF) fail();
    if (pos + 1 >= size) fail();
    uint32_t marker = data[pos + 1];
    // Fill bytes before a marker and stuffed zeros between segments.
    if (marker == 0xFF) { pos++; continue; }
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { pos += 2; continue; }
    if (marker == 0xD9) {
      if (!bufferedScanRead) fail();
      finishBuffered();
      return pixels;
    }
    if (pos + 4 > size) fail();
    size_t len = u16(pos + 2);
    if (len < 2 || pos + 2 + len > size) fail();
    size_t seg = pos + 4;  // segment body
    size_t bodyLen = len - 2;
    pos += 2 + len;
    switch (marker) {
      case 0xC0: case 0xC1: readFrame(seg, bodyLen, false); break;
      case 0xC2: readFrame(seg, bodyLen, true); break;
      case 0xC4: readHuffmanTables(seg, bodyLen); break;
      case 0xCC: fail();  // DAC: arithmetic coding
      case 0xDB: readQuantTables(seg, bodyLen); break;
      case 0xDD: readRestartInterval(len, seg); break;
      case 0xE0: case 0xEE: readApplicationSegment(marker, seg, bodyLen); break;
      case 0xDA:
        if (readScan(seg, bodyLen)) return pixels;
        break;
      default: break;  // APPn, COM and frames of other processes are skipped
    }
  }
}

void JpegDecoder::readFrame(size_t seg, size_t len, bool isProgressive) {
  if (frameSeen) fail();
  if (len < 6) fail();
  if (data[seg] != 8) fail();
  height = int(u16(seg + 1));
  width = int(u16(seg + 3));
  componentCount = data[seg + 5];
  if (componentCount != 1 && componentCount != 3) fail();
  if (len < size_t(6 + 3 * componentCount)) fail();
  if (width == 0 || height == 0) fail();
  if (int64_t(width) * height > rt_image_ImageDecoder::maxPixels) fail();
  for (int i = 0; i < componentCount; i++) {
    Component& c = comps[i];
    size_t p = seg + 6 + 3 * size_t(i);
    c.id = data[p];
    c.h = data[p + 1] >> 4;
    c.v = data[p + 1] & 15;
    c.quantTable = data[p + 2];
    if (c.quantTable > 3) fail();
    bool luma = i == 0 && componentCount == 3;
    if (luma ? (c.h < 1 || c.h > 2 || c.v < 1 || c.v > 2) : (c.h != 1 || c.v != 1)) fail();
  }
  maxH = comps[0].h;
  maxV = comps[0].v;
  mcusWide = (width + 8 * maxH - 1) / (8 * maxH);
  mcusHigh = (height + 8 * maxV - 1) / (8 * maxV);
  for (int i = 0; i < componentCount; i++) {
    Component& c = comps[i];
    int compWidth = (width * c.h + maxH - 1) / maxH;
    int compHeight = (height * c.v + maxV - 1) / maxV;
    c.blocksWide = (compWidth + 7) / 8;
    c.blocksHigh = (compHeight + 7) / 8;
    c.gridBlocksWide = mcusWide * c.h;
    c.gridBlocksHigh = mcusHigh * c.v;
  }
  progressive = isProgressive;
  frameSeen = true;
}

void JpegDecoder::readHuffmanTables(size_t seg, size_t len) {
  size_t end = seg + len;
  size_t p = seg;
  while (p < end) {
    if (p + 17 > end) fail();
    uint32_t classAndNumber = data[p];
    if ((classAndNumber & 0xEC) != 0) fail();  // class bit 0x10 and a number 0..3 only
    const uint8_t* counts = data + p + 1;
    int total = 0;
    for (int i = 0; i < 16; i++) total += counts[i];
    if (total > 256 || p + 17 + size_t(total) > end) fail();
    HuffmanTable& t = (classAndNumber & 0x10) ? acTables[classAndNumber & 3] : dcTables[classAndNumber & 3];
    if (!buildHuffmanTable(t, counts, data + p + 17, total)) fail();
    p += 17 + size_t(total);
  }
}

void JpegDecoder::readQuantTables(size_t seg, size_t len) {
  size_t end = seg + len;
  size_t p = seg;
  while (p < end) {
    uint32_t precisionAndNumber = data[p];
    if (precisionAndNumber > 3) fail();  // 8-bit tables 0..3 only
    if (p + 65 > end) fail();
    uint16_t* q = quant[precisionAndNumber];
    for (int k = 0; k < 64; k++) q[k] = data[p + 1 + k];
    quantDefined[precisionAndNumber] = q[0] != 0;
    p += 65;
  }
}

void JpegDecoder::readRestartInterval(size_t len, size_t seg) {
  if (len != 4) fail();
  restartInterval = int(u16(seg));
}

void JpegDecoder::installDefaultTables() {
  for (int t = 0; t < 2; t++) {
    if (!quantDefined[t]) {
      for (int k = 0; k < 64; k++) quant[t][k] = jpeg_tables::defaultQuantNatural[t][zigzag[k]];
      quantDefined[t] = true;
    }
    const auto& dc = jpeg_tables::defaultDc[t];
    const auto& ac = jpeg_tables::defaultAc[t];
    if (!dcTables[t].defined) buildHuffmanTable(dcTables[t], dc.counts, dc.values, dc.valueCount);
    if (!acTables[t].defined) buildHuffmanTable(acTables[t], ac.counts, ac.values, ac.valueCount);
  }
}

// APP0 "JFIF" promises YCbCr; APP14 "Adobe" names the colour transform
// (0: none, so three components are RGB).
void JpegDecoder::readApplicationSegment(uint32_t marker, size_t seg, size_t len) {
  if (marker == 0xE0 && len >= 5 && std::memcmp(data + seg, "JFIF", 5) == 0) sawJfif = true;
  if (marker == 0xEE && len >= 12 && std::memcmp(data + seg, "Adobe", 5) == 0) {
    sawAdobe = true;
    adobeTransform = data[seg + 11];
  }
}

// Three components stored as RGB rather than YCbCr, decided as libjpeg
// does: JFIF means YCbCr, else the Adobe transform decides, else the
// component identifiers 'R', 'G', 'B' mean RGB.
bool JpegDecoder::holdsRgb() const {
  if (componentCount != 3 || sawJfif) return false;
  if (sawAdobe) return adobeTransform == 0;
  return comps[0].id == 'R' && comps[1].id == 'G' && comps[2].id == 'B';
}

// Before the picture (and, when buffered, its coefficients) is made: the
// data left must be able to code the first scan, or a few bytes claiming a
// huge picture would cost its whole memory. A Huffman-coded block takes at
// least two bits (a DC and an end-of-block code), a progressive DC scan
// one bit a block. AC scans can cover thousands of blocks with one
// end-of-band run, so a progressive file must begin with a DC scan, as the
// standard has every component's DC scan before its AC scans.
bool JpegDecoder::firstScanFits(const Scan& scan) const {
  if (progressive && scan.ss != 0) return false;
  int64_t blocks = 0;
  if (scan.count == 1) {
    const Component& c = comps[scan.components[0]];
    blocks = int64_t(c.blocksWide) * c.blocksHigh;
  } else {
    for (int i = 0; i < scan.count; i++) {
      const Component& c = comps[scan.components[i]];
      blocks += int64_t(mcusWide) * mcusHigh * c.h * c.v;
    }
  }
  int64_t bitsPerBlock = progressive ? 1 : 2;
  return int64_t(size - pos) * 8 >= blocks * bitsPerBlock;
}

void JpegDecoder::allocatePixels() {
  pixels = jNewArray<jint>(width * height);
  if (buffered) {
    for (int i = 0; i < componentCount; i++)
      comps[i].coefficients.assign(size_t(comps[i].gridBlocksWide) * size_t(comps[i].gridBlocksHigh) * 64, 0);
  }
}

bool JpegDecoder::readScan(size_t seg, size_t len) {
  if (!frameSeen) fail();
  if (len < 1) fail();
  Scan scan;
  scan.count = data[seg];
  if (scan.count < 1 || scan.count > componentCount || len != size_t(2 * scan.count + 4)) fail();
  bool allComponents = scan.count == componentCount;
  if (!firstScanSeen) {
    if (holdsRgb()) fail();
    firstScanSeen = true;
    buffered = progressive || !allComponents;
    installDefaultTables();
  }
  for (int i = 0; i < scan.count; i++) {
    int selector = data[seg + 1 + 2 * size_t(i)];
    int tables = data[seg + 2 + 2 * size_t(i)];
    int found = -1;
    for (int k = 0; k < componentCount; k++)
      if (comps[k].id == selector) { found = k; break; }
    if (found < 0) fail();
    for (int j = 0; j < i; j++)
      if (scan.components[j] == found) fail();
    if ((tables >> 4) > 3 || (tables & 15) > 3) fail();
    comps[found].dcTable = tables >> 4;
    comps[found].acTable = tables & 15;
    scan.components[i] = found;
  }
  size_t p = seg + 1 + 2 * size_t(scan.count);
  if (progressive) {
    scan.ss = data[p];
    scan.se = data[p + 1];
    scan.ah = data[p + 2] >> 4;
    scan.al = data[p + 2] & 15;
    if (scan.ss == 0 && scan.se != 0) fail();
    if (scan.se < scan.ss || scan.se > 63) fail();
    if (scan.al > 13) fail();
    if (scan.ah != 0 && scan.ah != scan.al + 1) fail();
    if (scan.ss != 0 && scan.count != 1) fail();
  }
  checkScanTables(scan);
  if (pixels == nullptr) {
    if (!firstScanFits(scan)) fail();
    allocatePixels();
  }
  bits.start(data, pos, size);
  decodeScan(scan);
  if (!buffered) return true;
  bufferedScanRead = true;
  pos = bits.position();
  return false;
}

// A table a scan uses must exist: DC tables for DC scans, AC tables for AC
// scans (sequential scans need both), quantization tables before they are
// applied (at once in direct decoding).
void JpegDecoder::checkScanTables(const Scan& scan) {
  bool dc = !progressive || scan.ss == 0;
  bool ac = !progressive || scan.ss != 0;
  for (int i = 0; i < scan.count; i++) {
    const Component& c = comps[scan.components[i]];
    if (dc && scan.ah == 0 && !dcTables[c.dcTable].defined) fail();
    if (ac && !acTables[c.acTable].defined) fail();
    if (!buffered && !quantDefined[c.quantTable]) fail();
  }
}

void JpegDecoder::expectRestart(int index) {
  bits.reset();
  size_t p = bits.position();
  if (p >= size || data[p] != 0xFF) fail();
  while (p + 1 < size && data[p + 1] == 0xFF) p++;
  if (p + 1 >= size || data[p + 1] != 0xD0 + (index & 7)) fail();
  bits.setPosition(p + 2);
  for (int i = 0; i < componentCount; i++) comps[i].dcPredictor = 0;
  endOfBandRun = 0;
}

void JpegDecoder::decodeScan(const Scan& scan) {
  for (int i = 0; i < componentCount; i++) comps[i].dcPredictor = 0;
  endOfBandRun = 0;
  // A scan of one component covers that component's own blocks one by one.
  bool single = scan.count == 1;
  Component& first = comps[scan.components[0]];
  int unitsWide = single ? first.blocksWide : mcusWide;
  int unitsHigh = single ? first.blocksHigh : mcusHigh;
  int restartIndex = 0;
  int64_t done = 0;
  for (int uy = 0; uy < unitsHigh; uy++) {
    for (int ux = 0; ux < unitsWide; ux++) {
      if (restartInterval != 0 && done != 0 && done % restartInterval == 0) expectRestart(restartIndex++);
      if (!buffered) {
        decodeMcuDirect(scan, ux, uy);
      } else if (single) {
        decodeBlockBuffered(scan, first, first.blockAt(ux, uy));
      } else {
        for (int i = 0; i < scan.count; i++) {
          Component& c = comps[scan.components[i]];
          for (int by = 0; by < c.v; by++)
            for (int bx = 0; bx < c.h; bx++)
              decodeBlockBuffered(scan, c, c.blockAt(ux * c.h + bx, uy * c.v + by));
        }
      }
      done++;
    }
  }
}

void JpegDecoder::decodeMcuDirect(const Scan& scan, int mx, int my) {
  for (int i = 0; i < scan.count; i++) {
    int index = scan.components[i];
    Component& c = comps[index];
    const uint16_t* q = quant[c.quantTable];
    for (int by = 0; by < c.v; by++) {
      for (int bx = 0; bx < c.h; bx++) {
        std::memset(mcuBlock, 0, sizeof mcuBlock);
        uint8_t* samples = mcuSamples[index] + by * 8 * (c.h * 8) + bx * 8;
        if (decodeBaselineBlock(c, mcuBlock, q)) inverseTransform(mcuBlock, samples, c.h * 8);
        else inverseTransformFlat(mcuBlock[0], samples, c.h * 8);
      }
    }
  }
  emitMcu(mx, my);
}

bool JpegDecoder::decodeBaselineBlock(Component& c, int16_t* block, const uint16_t* q) {
  int category = bits.decode(dcTables[c.dcTable]);
  if (category > 16) fail();
  c.dcPredictor = int16_t(c.dcPredictor + bits.receiveExtend(category));
  block[0] = dequantize(c.dcPredictor, q[0]);
  const HuffmanTable& ac = acTables[c.acTable];
  bool anyAc = false;
  for (int k = 1; k < 64;) {
    bits.ensure(lookupBits);
    int32_t fast = ac.fastAc[bits.peek(lookupBits)];
    if (fast != 0) {
      k += (fast >> 8) & 15;
      if (k > 63) fail();
      bits.skip(fast & 0xFF);
      block[zigzag[k]] = dequantize(fast >> 16, q[k]);
      anyAc = true;
      k++;
      continue;
    }
    int rs = bits.decode(ac);
    int run = rs >> 4, sizeBits = rs & 15;
    if (sizeBits == 0) {
      if (run != 15) break;  // end of block
      k += 16;
      if (k > 64) fail();
      continue;
    }
    k += run;
    if (k > 63) fail();
    block[zigzag[k]] = dequantize(bits.receiveExtend(sizeBits), q[k]);
    anyAc = true;
    k++;
  }
  return anyAc;
}

void JpegDecoder::decodeBlockBuffered(const Scan& scan, Component& c, int16_t* block) {
  if (!progressive) {
    static const uint16_t unquantized[64] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                             1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    decodeBaselineBlock(c, block, unquantized);
  } else if (scan.ss == 0) {
    if (scan.ah == 0) decodeDcFirst(c, block, scan.al);
    else decodeDcRefine(block, scan.al);
  } else if (scan.ah == 0) {
    decodeAcFirst(scan, acTables[c.acTable], block);
  } else {
    decodeAcRefine(scan, acTables[c.acTable], block);
  }
}

void JpegDecoder::decodeDcFirst(Component& c, int16_t* block, int al) {
  int category = bits.decode(dcTables[c.dcTable]);
  if (category > 16) fail();
  c.dcPredictor = int16_t(c.dcPredictor + bits.receiveExtend(category));
  block[0] = int16_t(uint32_t(c.dcPredictor) << al);
}

void JpegDecoder::decodeDcRefine(int16_t* block, int al) {
  if (bits.getBit()) block[0] = int16_t(block[0] | (1 << al));
}

// T.81 G.1.2.2: spectral selection, first pass of successive approximation.
void JpegDecoder::decodeAcFirst(const Scan& scan, const HuffmanTable& ac, int16_t* block) {
  if (endOfBandRun > 0) {
    endOfBandRun--;
    return;
  }
  for (int k = scan.ss; k <= scan.se; k++) {
    int rs = bits.decode(ac);
    int run = rs >> 4, sizeBits = rs & 15;
    if (sizeBits == 0) {
      if (run < 15) {
        endOfBandRun = (1 << run) - 1;
        if (run != 0) endOfBandRun += int(bits.getBits(run));
        return;
      }
      k += 15;
      if (k > scan.se) fail();
      continue;
    }
    k += run;
    if (k > scan.se) fail();
    block[zigzag[k]] = int16_t(uint32_t(bits.receiveExtend(sizeBits)) << scan.al);
  }
}

// T.81 G.1.2.3: refinement: one correction bit for every coefficient that is
// already non-zero, new coefficients of +-1 << Al placed among the zeros.
void JpegDecoder::decodeAcRefine(const Scan& scan, const HuffmanTable& ac, int16_t* block) {
  int p1 = 1 << scan.al;
  int m1 = -p1;
  int k = scan.ss;
  auto refine = [&](int16_t& coef) {
    if (bits.getBit() && (coef & p1) == 0) coef = int16_t(coef + (coef >= 0 ? p1 : m1));
  };
  if (endOfBandRun == 0) {
    for (; k <= scan.se; k++) {
      int rs = bits.decode(ac);
      int run = rs >> 4, sizeBits = rs & 15;
      int value = 0;
      if (sizeBits != 0) {
        if (sizeBits != 1) fail();
        value = bits.getBit() ? p1 : m1;
      } else if (run != 15) {
        endOfBandRun = 1 << run;
        if (run != 0) endOfBandRun += int(bits.getBits(run));
        break;
      }
      // Skip `run` zero coefficients, refining the non-zero ones passed.
      for (;;) {
        if (k > scan.se) {
          if (value != 0) fail();  // the new coefficient would lie past the band
          break;
        }
        int16_t& coef = block[zigzag[k]];
        if (coef != 0) {
          refine(coef);
        } else {
          if (run == 0) break;
          run--;
        }
        k++;
      }
      if (value != 0) block[zigzag[k]] = int16_t(value);
    }
  }
  if (endOfBandRun > 0) {
    for (; k <= scan.se; k++) {
      int16_t& coef = block[zigzag[k]];
      if (coef != 0) refine(coef);
    }
    endOfBandRun--;
  }
}

void JpegDecoder::transformBlock(const Component& c, int16_t* dequantized, int bx, int by) {
  int index = int(&c - comps);
  inverseTransform(dequantized, mcuSamples[index] + by * 8 * (c.h * 8) + bx * 8, c.h * 8);
}

// EOI of a buffered file: every block is dequantized once, transformed and
// converted, MCU by MCU.
void JpegDecoder::finishBuffered() {
  for (int i = 0; i < componentCount; i++)
    if (!quantDefined[comps[i].quantTable]) fail();
  int16_t naturalQuant[3][64];
  for (int i = 0; i < componentCount; i++)
    for (int k = 0; k < 64; k++) naturalQuant[i][zigzag[k]] = int16_t(quant[comps[i].quantTable][k]);
  for (int my = 0; my < mcusHigh; my++) {
    for (int mx = 0; mx < mcusWide; mx++) {
      for (int i = 0; i < componentCount; i++) transformStoredBlocks(comps[i], naturalQuant[i], mx, my);
      emitMcu(mx, my);
    }
  }
}

// The blocks component c has in MCU (mx, my), dequantized with q (natural
// order) and transformed into the MCU's samples.
void JpegDecoder::transformStoredBlocks(Component& c, const int16_t* q, int mx, int my) {
  for (int by = 0; by < c.v; by++) {
    for (int bx = 0; bx < c.h; bx++) {
      jpeg_transform::dequantizeBlock(c.blockAt(mx * c.h + bx, my * c.v + by), q, coefficientLimit, mcuBlock);
      transformBlock(c, mcuBlock, bx, by);
    }
  }
}

// Converts the finished MCU (mx, my) into pixels, cut at the image's edges.
void JpegDecoder::emitMcu(int mx, int my) {
  int mcuW = 8 * maxH, mcuH = 8 * maxV;
  int x0 = mx * mcuW, y0 = my * mcuH;
  int w = std::min(mcuW, width - x0), h = std::min(mcuH, height - y0);
  jint* out = pixels->data + size_t(y0) * size_t(width) + size_t(x0);
  const uint8_t* luma = mcuSamples[0];
  if (componentCount == 1) {
    for (int row = 0; row < h; row++, out += width) {
      if (w == 8) jpeg_colour::convertGreyRow8(luma + row * 8, out);
      else jpeg_colour::convertGreyRowPlain(luma + row * mcuW, out, w);
    }
    return;
  }
  jpeg_colour::ChromaTerms& t = chromaTerms;
  jpeg_colour::computeChromaTerms(mcuSamples[1], mcuSamples[2], t);
  for (int row = 0; row < h; row++, out += width) {
    const uint8_t* y = luma + row * mcuW;
    int k = (maxV == 2 ? row >> 1 : row) * 8;
    if (w < mcuW) jpeg_colour::convertRowPlain(y, t.red + k, t.green + k, t.blue + k, maxH - 1, out, w);
    else if (maxH == 2) jpeg_colour::convertRow16HalfChroma(y, t.red + k, t.green + k, t.blue + k, out);
    else jpeg_colour::convertRow8(y, t.red + k, t.green + k, t.blue + k, out);
  }
}

}  // namespace

rt_image_Image* rt_image_ImageDecoder::decodeJPEG(jbyteArray* data, jint offset, jint length) {
  if (offset < 0 || length < 0 || int64_t(offset) + length > data->length) formatError();
  JpegDecoder decoder(reinterpret_cast<const uint8_t*>(data->data) + offset, size_t(length));
  jintArray* pixels = decoder.decode();
  return jnew<rt_image_Image>(decoder.width, decoder.height, pixels, 0, decoder.width, 0, true);
}
