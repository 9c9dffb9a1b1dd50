#include "audio/sample/OGGCodeBook.h"

#include <cmath>
#include <cstring>

J_DEFINE_CLASS(audio_sample_OGG_StaticCodeBook, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A42, audio_sample_OGG_StaticCodeBook*, &audio_sample_OGG_StaticCodeBook::classRecord)
J_DEFINE_CLASS(audio_sample_OGG_CodeBook, java_lang_Object, nullptr)
J_DEFINE_ARRAY(A36, audio_sample_OGG_CodeBook*, &audio_sample_OGG_CodeBook::classRecord)

namespace {
// The most vector values one codebook may unpack (entries times dimensions);
// real books stay far below, a hostile header would ask for gigabytes.
constexpr int64_t maxBookValues = int64_t(1) << 24;
// Codewords up to this length decode through the peek table alone.
constexpr jint maxPeekBits = 10;
}  // namespace

// ---------------------------------------------------------------------------
// Setup section
// ---------------------------------------------------------------------------

audio_sample_OGG_StaticCodeBook* audio_sample_OGG_StaticCodeBook::unpack(audio_sample_OGG_Bits& bits) {
  auto* book = jnew<audio_sample_OGG_StaticCodeBook>();
  bits.read(24);  // sync pattern, not compared
  book->dimensions = jint(bits.read(16));
  book->entries = jint(bits.read(24));
  // The reference decoder's bound on a book's size (entries by dimensions).
  audio_sample_OGG_Bits::check(!bits.eop && audio_sample_OGG_Bits::ilog(book->dimensions) +
                                                    audio_sample_OGG_Bits::ilog(book->entries) <= 24);
  book->readLengths(bits);
  book->readLookup(bits);
  audio_sample_OGG_Bits::check(!bits.eop);
  return book;
}

void audio_sample_OGG_StaticCodeBook::readLengths(audio_sample_OGG_Bits& bits) {
  lengths = jNewArray<jbyte>(entries);
  if (!bits.readFlag()) {
    bool sparse = bits.readFlag();
    for (jint i = 0; i < entries && !bits.eop; i++) {
      if (!sparse || bits.readFlag()) lengths->data[i] = jbyte(bits.read(5) + 1);
    }
    return;
  }
  // Ordered: runs of equal length, each one longer than the one before.
  jint length = jint(bits.read(5)) + 1;
  for (jint entry = 0; entry < entries && !bits.eop; length++) {
    jint count = jint(bits.read(audio_sample_OGG_Bits::ilog(entries - entry)));
    audio_sample_OGG_Bits::check(length <= 32 && count <= entries - entry);
    for (jint i = 0; i < count; i++) lengths->data[entry + i] = jbyte(length);
    entry += count;
  }
}

void audio_sample_OGG_StaticCodeBook::readLookup(audio_sample_OGG_Bits& bits) {
  lookupType = jint(bits.read(4));
  if (lookupType != 1 && lookupType != 2) {
    lookupType = 0;  // other types carry no vector values
    return;
  }
  minimum = jint(bits.read(32));
  delta = jint(bits.read(32));
  valueBits = jint(bits.read(4)) + 1;
  sequenceP = bits.readFlag();
  audio_sample_OGG_Bits::check(dimensions > 0 && !bits.eop);
  audio_sample_OGG_Bits::check(int64_t(entries) * dimensions <= maxBookValues);
  jint count = lookupType == 1 ? lookup1Values(entries, dimensions) : entries * dimensions;
  // The values must fit into what is left of the packet before any is kept.
  audio_sample_OGG_Bits::check(int64_t(count) * valueBits <= bits.bitEnd - bits.pos);
  multiplicands = jNewArray<jint>(count);
  for (jint i = 0; i < count; i++) multiplicands->data[i] = jint(bits.read(valueBits));
}

jint audio_sample_OGG_StaticCodeBook::lookup1Values(jint entries, jint dimensions) {
  // The largest r with r^dimensions <= entries, checked in integers so that
  // rounding of the floating-point root never decides.
  auto fits = [&](int64_t r) {
    if (r <= 1) return r <= entries;  // no need to multiply out 1 or 0
    int64_t power = 1;
    for (jint d = 0; d < dimensions; d++) {
      power *= r;
      if (power > entries) return false;
    }
    return true;
  };
  int64_t r = int64_t(std::floor(std::pow(double(entries), 1.0 / dimensions)));
  while (r > 0 && !fits(r)) r--;
  while (fits(r + 1)) r++;
  return jint(r);
}

jfloat audio_sample_OGG_StaticCodeBook::unpackFloat(jint packed) {
  uint32_t x = uint32_t(packed);
  double mantissa = double(x & 0x1fffff);
  if (x & 0x80000000u) mantissa = -mantissa;
  int exponent = int((x & 0x7fe00000u) >> 21);
  return jfloat(std::ldexp(mantissa, exponent - 788));
}

jfloatArray* audio_sample_OGG_StaticCodeBook::unquantise() {
  if (lookupType == 0) return nullptr;
  jfloat minValue = unpackFloat(minimum);
  jfloat deltaValue = unpackFloat(delta);
  jint lookupValues = multiplicands->length;
  jfloatArray* values = jNewArray<jfloat>(entries * dimensions);
  for (jint entry = 0; entry < entries; entry++) {
    jfloat last = 0;
    int64_t divisor = 1;
    for (jint d = 0; d < dimensions; d++) {
      jint offset = lookupType == 1 ? jint((entry / divisor) % lookupValues) : entry * dimensions + d;
      jfloat value = jfloat(multiplicands->data[offset]) * deltaValue + minValue + last;
      if (sequenceP) last = value;
      values->data[entry * dimensions + d] = value;
      if (lookupType == 1 && divisor <= entries) divisor *= lookupValues;
    }
  }
  return values;
}

// ---------------------------------------------------------------------------
// Decode tables
// ---------------------------------------------------------------------------
//
// Peek slot: >= 0 an entry (entry << 5 | codeword length); -1 no codeword
// starts with these bits; below -1 the root -(slot + 2) of a tree that holds
// the longer codewords. Tree child: > 0 a node, < 0 the entry -(child + 1),
// 0 none.

audio_sample_OGG_CodeBook::audio_sample_OGG_CodeBook(audio_sample_OGG_StaticCodeBook* book)
    : dimensions(book->dimensions),
      entries(book->entries),
      source(book),
      values(book->unquantise()),
      peek(nullptr),
      peekBits(1),
      left(nullptr),
      right(nullptr),
      scratch(jNewArray<jint>(15)),
      singleEntry(-1) {
  buildTables();
}

void audio_sample_OGG_CodeBook::buildTables() {
  jbyte* lengths = source->lengths->data;
  jint used = 0, longCodes = 0, maxLength = 0, lastUsed = -1;
  for (jint i = 0; i < entries; i++) {
    jint length = lengths[i];
    if (length == 0) continue;
    used++;
    lastUsed = i;
    if (length > maxLength) maxLength = length;
  }
  if (used == 1) singleEntry = lastUsed;
  peekBits = maxLength < 1 ? 1 : (maxLength > maxPeekBits ? maxPeekBits : maxLength);
  peek = jNewArray<jint>(1 << peekBits);
  for (jint i = 0; i < peek->length; i++) peek->data[i] = -1;
  for (jint i = 0; i < entries; i++) {
    if (lengths[i] > peekBits) longCodes++;
  }
  // A complete tree with k leaves has k - 1 inner nodes, and each peek slot
  // adds a root; a sparse one grows the arrays as it needs (growNodes).
  left = jNewArray<jint>(2 * longCodes + 1);
  right = jNewArray<jint>(2 * longCodes + 1);
  if (used <= 1) return;

  // Codewords in entry order, each the lowest free one of its length. The
  // free nodes of the code tree are at most one per depth, the deeper ones
  // further left, so the lowest free codeword of length L grows from the
  // deepest free node not below L.
  uint64_t freeNode[33];
  bool isFree[33] = {};
  isFree[0] = true;
  freeNode[0] = 0;
  jint nodes = 1;
  for (jint entry = 0; entry < entries; entry++) {
    jint length = lengths[entry];
    if (length == 0) continue;
    jint depth = length;
    while (depth >= 0 && !isFree[depth]) depth--;
    audio_sample_OGG_Bits::check(depth >= 0);  // over-full lengths
    uint64_t node = freeNode[depth];
    isFree[depth] = false;
    for (jint d = depth + 1; d <= length; d++) {
      freeNode[d] = (node << (d - depth)) | 1;
      isFree[d] = true;
    }
    uint64_t code = node << (length - depth);
    uint64_t reversed = 0;
    for (jint b = 0; b < length; b++) reversed |= ((code >> b) & 1) << (length - 1 - b);
    insertCode(entry, reversed, length, nodes);
  }
}

void audio_sample_OGG_CodeBook::insertCode(jint entry, uint64_t reversed, jint length, jint& nodes) {
  if (length <= peekBits) {
    for (uint64_t high = 0; high < (uint64_t(1) << (peekBits - length)); high++)
      peek->data[reversed | (high << length)] = (entry << 5) | length;
    return;
  }
  jint* slot = &peek->data[reversed & ((uint64_t(1) << peekBits) - 1)];
  if (*slot == -1) *slot = -(newNode(nodes) + 2);
  jint node = -(*slot + 2);
  for (jint b = peekBits; b < length; b++) {
    bool one = (reversed >> b) & 1;
    if (b == length - 1) {
      (one ? right : left)->data[node] = -(entry + 1);
      break;
    }
    jint child = (one ? right : left)->data[node];
    if (child == 0) {
      child = newNode(nodes);
      (one ? right : left)->data[node] = child;
    }
    node = child;
  }
}

jint audio_sample_OGG_CodeBook::newNode(jint& nodes) {
  if (nodes == left->length) {
    jintArray* largerLeft = jNewArray<jint>(nodes * 2);
    jintArray* largerRight = jNewArray<jint>(nodes * 2);
    std::memcpy(largerLeft->data, left->data, sizeof(jint) * size_t(nodes));
    std::memcpy(largerRight->data, right->data, sizeof(jint) * size_t(nodes));
    left = largerLeft;
    right = largerRight;
  }
  return nodes++;
}

jint audio_sample_OGG_CodeBook::decodeLong(audio_sample_OGG_Bits& bits, uint64_t word, jint slot) {
  if (slot == -1) {
    bits.endPacket();  // an unused codeword ends the packet
    return -1;
  }
  jint node = -(slot + 2);
  for (jint b = peekBits; b < 32; b++) {
    jint child = ((word >> b) & 1) ? right->data[node] : left->data[node];
    if (child < 0) return bits.skip(b + 1) ? -(child + 1) : -1;
    if (child == 0) break;
    node = child;
  }
  bits.endPacket();
  return -1;
}
