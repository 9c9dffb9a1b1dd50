#include "lib/security/md/MD5.h"

J_DEFINE_CLASS(security_md_MD5, security_md_MessageDigest, nullptr)

namespace {

constexpr jint kBlockBytes = 64;
constexpr jint kLengthOffset = 56;

// floor(|sin(i + 1)| * 2^32), step i of the 64.
constexpr uint32_t kSineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Rotation amounts, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The round's mixing function and the word it takes at step i.
uint32_t mix(int round, uint32_t b, uint32_t c, uint32_t d) {
  switch (round) {
    case 0: return (b & c) | (~b & d);
    case 1: return (b & d) | (c & ~d);
    case 2: return b ^ c ^ d;
    default: return c ^ (b | ~d);
  }
}

int wordIndex(int round, int i) {
  switch (round) {
    case 0: return i;
    case 1: return (5 * i + 1) % 16;
    case 2: return (3 * i + 5) % 16;
    default: return (7 * i) % 16;
  }
}

}  // namespace

security_md_MD5::security_md_MD5()
    : state(jArrayOf<jint>(0x67452301, jint(0xEFCDAB89), jint(0x98BADCFE), 0x10325476)),
      count(0),
      buffer(jNewArray<jbyte>(kBlockBytes)),
      block(jNewArray<jint>(16)) {}

void security_md_MD5::update(jbyte b) {
  uint32_t n = uint32_t(count);
  buffer->data[n % kBlockBytes] = b;
  count = jint(n + 1);
  if ((n + 1) % kBlockBytes == 0) transform();
}

void security_md_MD5::update(jbyteArray* b, jint off, jint len) {
  for (jint i = 0; i < len; i++) update(b->data[off + i]);
}

void security_md_MD5::transform() {
  for (int w = 0; w < 16; w++) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(buffer->data) + 4 * w;
    block->data[w] = jint(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
  }
  uint32_t a = uint32_t(state->data[0]), b = uint32_t(state->data[1]);
  uint32_t c = uint32_t(state->data[2]), d = uint32_t(state->data[3]);
  for (int step = 0; step < 64; step++) {
    int round = step / 16;
    uint32_t sum = a + mix(round, b, c, d) + uint32_t(block->data[wordIndex(round, step % 16)]) + kSineTable[step];
    uint32_t next = b + rotateLeft(sum, kShifts[round][step % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state->data[0] = jint(uint32_t(state->data[0]) + a);
  state->data[1] = jint(uint32_t(state->data[1]) + b);
  state->data[2] = jint(uint32_t(state->data[2]) + c);
  state->data[3] = jint(uint32_t(state->data[3]) + d);
}

// 0x80, zeros up to 56 bytes into a block, then the bit count as 32 bits
// little-endian and four zero bytes.
void security_md_MD5::pad() {
  uint32_t bits = uint32_t(count) * 8;
  jint used = jint(uint32_t(count) % kBlockBytes);
  jint padding = used < kLengthOffset ? kLengthOffset - used : kBlockBytes + kLengthOffset - used;
  update(jbyte(0x80));
  for (jint i = 1; i < padding; i++) update(jbyte(0));
  for (int i = 0; i < 4; i++) update(jbyte(bits >> (8 * i)));
  for (int i = 0; i < 4; i++) update(jbyte(0));
}

jbyteArray* security_md_MD5::digest(jbyteArray* data, jint off, jint len) {
  update(data, off, len);
  pad();
  jbyteArray* out = jNewArray<jbyte>(16);
  for (int w = 0; w < 4; w++)
    for (int i = 0; i < 4; i++) out->data[4 * w + i] = jbyte(uint32_t(state->data[w]) >> (8 * i));
  return out;
}
