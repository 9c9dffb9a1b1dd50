// GIF decoder: every frame of a file goes into one indexed sprite sheet, the
// frames stacked top to bottom (each as large as the logical screen), with a
// frame table for animated files. One palette serves all frames: that of the
// last frame. Not supported: plain-text extensions (skipped), per-frame
// transparent indices (the first one found holds for the whole file), loop
// counts (a looping extension just means "loops").
//
// Pipeline: logical screen -> first pass (structure check, frame count,
// looping) -> per frame: graphic control -> preparing the frame's area from
// its predecessor -> LZW into the sheet -> transparent index to 0.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/image/ImageDecoder.h"

namespace {

[[noreturn]] void fail() { rt_image_ImageDecoder::formatError(); }

constexpr int lzwTableSize = 4096;

// LZW work storage for the program's life: per code, the code of its
// prefix string (-1 for a root) and its last character; the stack unwinds
// one string.
int16_t lzwPrefix[lzwTableSize];
uint8_t lzwSuffix[lzwTableSize];
uint8_t lzwFirst[lzwTableSize];
uint8_t lzwStack[lzwTableSize];

// The four passes of an interlaced frame: first row and row step.
constexpr int interlaceStart[4] = {0, 4, 2, 1};
constexpr int interlaceStep[4] = {8, 8, 4, 2};

struct GifFile {
  const uint8_t* data;
  size_t size;

  uint32_t u16(size_t p) const { return uint32_t(data[p]) | uint32_t(data[p + 1]) << 8; }
  void need(size_t p, size_t n) const {
    if (p > size || n > size - p) fail();
  }
  // Position after the sub-blocks that start at p.
  size_t skipSubBlocks(size_t p) const {
    for (;;) {
      need(p, 1);
      size_t n = data[p];
      p++;
      if (n == 0) return p;
      need(p, n);
      p += n;
    }
  }
  static size_t colourTableBytes(uint32_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 7)) : 0;
  }
};

struct FirstPass {
  int frames = 0;
  bool loops = false;
};

bool isLoopingApplication(const uint8_t* id) {
  return std::memcmp(id, "NETSCAPE2.0", 11) == 0 || std::memcmp(id, "ANIMEXTS1.0", 11) == 0;
}

// Walks the blocks once: checks that every block lies inside the data,
// counts the frames and notes a looping extension.
FirstPass countFrames(const GifFile& f, size_t p) {
  FirstPass result;
  for (;;) {
    f.need(p, 1);
    uint8_t introducer = f.data[p];
    if (introducer == 0x3B) break;
    if (introducer == 0x21) {
      f.need(p, 2);
      uint8_t label = f.data[p + 1];
      p += 2;
      if (label == 0xFF) {
        f.need(p, 12);
        if (f.data[p] != 11) fail();
        if (isLoopingApplication(f.data + p + 1)) {
          f.need(p + 12, 2);
          if (f.data[p + 12] != 3) fail();
          if (f.data[p + 13] != 0) result.loops = true;
        }
        p += 12;
      }
      p = f.skipSubBlocks(p);
      continue;
    }
    f.need(p, 10);
    p += 10 + GifFile::colourTableBytes(f.data[p + 9]);
    f.need(p, 1);
    p = f.skipSubBlocks(p + 1);
    result.frames++;
  }
  if (result.frames == 0) fail();
  return result;
}

// Codes of the LZW data, least significant bit first across sub-blocks.
class CodeReader {
public:
  CodeReader(const GifFile& f, size_t p) : file(f), pos(p) {}

  // The next code of `bits` bits, or -1 when the data has ended.
  int next(int bits) {
    while (count < bits) {
      if (blockLeft == 0) {
        if (ended) return -1;
        file.need(pos, 1);
        blockLeft = file.data[pos++];
        if (blockLeft == 0) {
          ended = true;
          return -1;
        }
        file.need(pos, blockLeft);
      }
      buffer |= uint32_t(file.data[pos++]) << count;
      count += 8;
      blockLeft--;
    }
    int code = int(buffer & ((1u << bits) - 1));
    buffer >>= bits;
    count -= bits;
    return code;
  }

private:
  const GifFile& file;
  size_t pos;
  uint32_t buffer = 0;
  int count = 0;
  size_t blockLeft = 0;
  bool ended = false;
};

// Where the decoded indices of one frame go: its rectangle inside its slot
// of the sheet, in row order or in the four interlace passes.
class FrameWriter {
public:
  FrameWriter(uint8_t* frameBase, int screenWidth, int left, int top, int width, int height,
              bool interlaced)
      : base(frameBase), scan(screenWidth), left(left), top(top), width(width), height(height),
        interlaced(interlaced), remaining(int64_t(width) * height) {
    startRow();
  }

  bool done() const { return remaining == 0; }

  // Writes up to n indices; returns false once the frame is complete.
  void write(const uint8_t* values, int n) {
    while (n > 0 && remaining > 0) {
      int take = std::min(n, width - column);
      std::memcpy(rowStart + column, values, size_t(take));
      values += take;
      n -= take;
      column += take;
      remaining -= take;
      if (column == width && remaining > 0) nextRow();
    }
  }

  void write(uint8_t value) { write(&value, 1); }

private:
  uint8_t* base;
  int scan, left, top, width, height;
  bool interlaced;
  int64_t remaining;
  int pass = 0, row = 0, column = 0;
  uint8_t* rowStart = nullptr;

  void startRow() { rowStart = base + (size_t(top) + size_t(row)) * size_t(scan) + size_t(left); }

  void nextRow() {
    column = 0;
    if (!interlaced) {
      row++;
    } else {
      row += interlaceStep[pass];
      while (row >= height && pass < 3) {
        pass++;
        row = interlaceStart[pass];
      }
    }
    startRow();
  }
};

// Decodes one frame's LZW data (at p: the code-size byte) into the writer.
void decodeLzw(const GifFile& f, size_t p, FrameWriter& out) {
  f.need(p, 1);
  int minimumSize = f.data[p];
  if (minimumSize > 11) fail();
  int clearCode = 1 << minimumSize;
  int endCode = clearCode + 1;
  for (int c = 0; c < clearCode; c++) {
    lzwPrefix[c] = -1;
    lzwSuffix[c] = uint8_t(c);
    lzwFirst[c] = uint8_t(c);
  }
  CodeReader codes(f, p + 1);
  int codeSize = minimumSize + 1;
  int nextCode = clearCode + 2;
  int previous = -1;
  while (!out.done()) {
    int code = codes.next(codeSize);
    if (code < 0 || code == endCode) break;
    if (code == clearCode) {
      codeSize = minimumSize + 1;
      nextCode = clearCode + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // The first code after a clear must be a root.
      if (code >= clearCode) fail();
      out.write(uint8_t(code));
      previous = code;
      continue;
    }
    if (code > nextCode || (code == nextCode && nextCode >= lzwTableSize)) fail();
    bool known = code < nextCode;
    uint8_t first = known ? lzwFirst[code] : lzwFirst[previous];
    if (nextCode < lzwTableSize) {
      lzwPrefix[nextCode] = int16_t(previous);
      lzwSuffix[nextCode] = first;
      lzwFirst[nextCode] = lzwFirst[previous];
      nextCode++;
      if (nextCode == (1 << codeSize) && codeSize < 12) codeSize++;
    }
    // Unwind the string from its last character to its first.
    int top = lzwTableSize;
    for (int c = code; c >= 0; c = lzwPrefix[c]) lzwStack[--top] = lzwSuffix[c];
    out.write(lzwStack + top, lzwTableSize - top);
    previous = code;
  }
}

struct Screen {
  int width = 0, height = 0;
  int background = 0;
  jint globalPalette[256];
  bool hasGlobal = false;
};

void readColourTable(const GifFile& f, size_t p, uint32_t packed, jint* palette) {
  size_t entries = GifFile::colourTableBytes(packed) / 3;
  f.need(p, entries * 3);
  for (size_t i = 0; i < entries; i++) {
    const uint8_t* rgb = f.data + p + 3 * i;
    palette[i] = jint(0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
  }
}

jint frameTableEntry(uint32_t delay, int frame) {
  jint ms = jint(std::clamp<uint32_t>(delay * 10, 1, 4095));
  return ms | (frame & 0x3FF) << 20;
}

// Prepares frame j's slot before a frame that leaves part of it uncovered.
void prepareFrame(uint8_t* sheet, size_t frameSize, int j, int previousDisposal, int background,
                  const int* previousRect, int screenWidth) {
  uint8_t* slot = sheet + size_t(j) * frameSize;
  if (j == 0) return;  // frame 0: the whole sheet was filled with the background
  if (previousDisposal == 2) {
    for (int y = 0; y < previousRect[3]; y++)
      std::memset(slot + (size_t(previousRect[1]) + size_t(y)) * size_t(screenWidth) + size_t(previousRect[0]),
                  background, size_t(previousRect[2]));
  } else if (previousDisposal == 3) {
    if (j < 2) fail();
    std::memcpy(slot, slot - 2 * frameSize, frameSize);
  } else {
    std::memcpy(slot, slot - frameSize, frameSize);
  }
}

}  // namespace

rt_image_Image* rt_image_ImageDecoder::decodeGIF(jbyteArray* bytes, jint offset, jint length) {
  if (offset < 0 || length < 0 || int64_t(offset) + length > bytes->length) formatError();
  GifFile f{reinterpret_cast<const uint8_t*>(bytes->data) + offset, size_t(length)};
  Screen screen;
  f.need(0, 13);
  screen.width = int(f.u16(6));
  screen.height = int(f.u16(8));
  uint32_t screenPacked = f.data[10];
  screen.background = f.data[11];
  std::fill(std::begin(screen.globalPalette), std::end(screen.globalPalette), 0);
  size_t p = 13;
  if (screenPacked & 0x80) {
    readColourTable(f, p, screenPacked, screen.globalPalette);
    p += GifFile::colourTableBytes(screenPacked);
  }
  FirstPass first = countFrames(f, p);
  size_t frameSize = size_t(screen.width) * size_t(screen.height);
  if (frameSize * size_t(first.frames) > size_t(maxPixels)) formatError();
  if (int64_t(screen.height) * first.frames > INT32_MAX) formatError();
  bool animated = first.frames > 1;
  jbyteArray* sheetArray = jNewArray<jbyte>(jint(frameSize * size_t(first.frames)));
  uint8_t* sheet = reinterpret_cast<uint8_t*>(sheetArray->data);
  jintArray* table = animated ? jNewArray<jint>(first.frames) : nullptr;
  jint palette[256];
  int transparentIndex = -1;
  int previousDisposal = 0;
  int previousRect[4] = {0, 0, 0, 0};

  for (int j = 0; j < first.frames; j++) {
    int disposal = 0;
    // Extensions before the frame's image.
    for (f.need(p, 2); f.data[p] == 0x21; f.need(p, 2)) {
      uint8_t label = f.data[p + 1];
      p += 2;
      if (label == 0xF9) {
        f.need(p, 5);
        if (f.data[p] < 4) fail();
        uint32_t packed = f.data[p + 1];
        disposal = int(packed >> 2) & 7;
        if (animated) table->data[j] = frameTableEntry(f.u16(p + 2), j);
        if ((packed & 1) && transparentIndex < 0) transparentIndex = f.data[p + 4];
      }
      p = f.skipSubBlocks(p);
    }
    f.need(p, 10);
    int left = int(f.u16(p + 1)), top = int(f.u16(p + 3));
    int width = int(f.u16(p + 5)), height = int(f.u16(p + 7));
    uint32_t packed = f.data[p + 9];
    if (left + width > screen.width || top + height > screen.height) formatError();
    p += 10;
    if (packed & 0x80) {
      std::fill(std::begin(palette), std::end(palette), 0);
      readColourTable(f, p, packed, palette);
      p += GifFile::colourTableBytes(packed);
    } else {
      std::copy(std::begin(screen.globalPalette), std::end(screen.globalPalette), palette);
    }
    bool coversScreen = left == 0 && top == 0 && width == screen.width && height == screen.height;
    if (!coversScreen) {
      if (j == 0) std::memset(sheet, screen.background, frameSize * size_t(first.frames));
      prepareFrame(sheet, frameSize, j, previousDisposal, screen.background, previousRect, screen.width);
    }
    FrameWriter out(sheet + size_t(j) * frameSize, screen.width, left, top, width, height, (packed & 0x40) != 0);
    decodeLzw(f, p, out);
    p = f.skipSubBlocks(p + 1);
    previousDisposal = disposal;
    previousRect[0] = left;
    previousRect[1] = top;
    previousRect[2] = width;
    previousRect[3] = height;
  }

  jintArray* paletteArray = jNewArray<jint>(256);
  std::copy(std::begin(palette), std::end(palette), paletteArray->data);
  if (transparentIndex >= 0) {
    if (transparentIndex != 0) {
      std::swap(paletteArray->data[0], paletteArray->data[transparentIndex]);
      swapIndexWithZero(sheetArray, transparentIndex);
    }
    paletteArray->data[0] = 0;
  }
  bool zeroTransparent = uint32_t(paletteArray->data[0]) < 0x01000000u;
  jint transparency = zeroTransparent ? rt_image_Image::oneBitTransparency : 0;
  rt_image_Image* image = jnew<rt_image_Image>(screen.width, screen.height * first.frames, 0, screen.width, transparency);
  image->indices = sheetArray;
  image->palette = paletteArray;
  if (animated) {
    if (!first.loops) table->data[first.frames - 1] &= ~0xFFF;
    image->setAnimation(1, first.frames, table);
  }
  return image;
}
