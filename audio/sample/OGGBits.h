// The Vorbis bit reader: least significant bit first over one packet.
//
// The packet is copied into a buffer padded with at least 8 zero bytes, so a
// 64-bit peek at any position up to the end never leaves the buffer. Reading
// past the end sets the end-of-packet flag and pins the position to the end;
// the value read is then 0. Callers in header parsing turn that flag into a
// format error, the audio decoder treats it as Vorbis prescribes.
#pragma once
#include <cstdint>
#include <cstring>

#include "runtime/J.h"

struct audio_sample_OGG_Bits {
  const uint8_t* data;  // padded with 8 zero bytes after bitEnd
  int64_t bitEnd;       // packet length in bits
  int64_t pos;          // next bit
  bool eop;             // a read ran past the end

  audio_sample_OGG_Bits(const uint8_t* bytes, jint length)
      : data(bytes), bitEnd(int64_t(length) * 8), pos(0), eop(false) {}

  // The next 57 or more bits, least significant first (zeros past the end).
  uint64_t peekWord() const {
    uint64_t w;
    std::memcpy(&w, data + (pos >> 3), 8);
    return w >> (pos & 7);
  }

  // Reads n bits (0 to 32) as an unsigned number.
  uint32_t read(int n) {
    if (pos + n > bitEnd) {
      eop = true;
      pos = bitEnd;
      return 0;
    }
    uint64_t w = peekWord();
    pos += n;
    return n == 32 ? uint32_t(w) : uint32_t(w & ((uint64_t(1) << n) - 1));
  }

  bool readFlag() { return read(1) != 0; }

  // Every structural fault of an Ogg Vorbis file ends its decoding here.
  [[noreturn]] static void fail() {
    jThrow(jnew<java_lang_RuntimeException>("Ogg format error"_j));
  }
  static void check(bool ok) {
    if (!ok) fail();
  }

  // The number of bits needed to write v (0 for 0), as Vorbis defines ilog.
  static int ilog(int64_t v) {
    int bits = 0;
    while (v > 0) {
      bits++;
      v >>= 1;
    }
    return bits;
  }

  // Gives up on the rest of the packet (an unusable codeword).
  void endPacket() {
    eop = true;
    pos = bitEnd;
  }

  // Consumes n bits already looked at through peekWord.
  bool skip(int n) {
    if (pos + n > bitEnd) {
      eop = true;
      pos = bitEnd;
      return false;
    }
    pos += n;
    return true;
  }
};
