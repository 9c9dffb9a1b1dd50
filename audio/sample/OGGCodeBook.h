// Vorbis codebooks: the setup section as read (StaticCodeBook) and the
// tables derived from it for decoding (CodeBook).
//
// Codewords decode through a peek table indexed by the next few bits; longer
// codewords continue in a binary tree. A codebook with exactly one used entry
// decodes that entry from zero bits. Over-full codeword lengths are a format
// error; a tree with unused codes is accepted, and reading one of those codes
// counts as the end of the packet.
#pragma once
#include "audio/sample/OGGBits.h"
#include "runtime/J.h"

class audio_sample_OGG_StaticCodeBook : public java_lang_Object {
  J_CLASS(audio_sample_OGG_StaticCodeBook)

public:
  jint dimensions;
  jint entries;
  jbyteArray* lengths;  // codeword length per entry, 0 = unused
  jint lookupType;      // 0 none, 1 lattice, 2 one vector per entry
  jint minimum;         // packed Vorbis floats
  jint delta;
  jint valueBits;
  jboolean sequenceP;
  jintArray* multiplicands;

  // Reads one codebook of the setup header; a malformed one throws.
  static audio_sample_OGG_StaticCodeBook* unpack(audio_sample_OGG_Bits& bits);
  // The unquantised vector values, dimensions per entry (null without lookup).
  jfloatArray* unquantise();
  // The number of lattice values per dimension of a lookup type 1 book.
  static jint lookup1Values(jint entries, jint dimensions);
  static jfloat unpackFloat(jint packed);

private:
  void readLengths(audio_sample_OGG_Bits& bits);
  void readLookup(audio_sample_OGG_Bits& bits);
};
J_DECLARE_ARRAY(audio_sample_OGG_StaticCodeBook*);

class audio_sample_OGG_CodeBook : public java_lang_Object {
  J_CLASS(audio_sample_OGG_CodeBook)

public:
  jint dimensions;
  jint entries;
  audio_sample_OGG_StaticCodeBook* source;
  jfloatArray* values;  // entries * dimensions, null without lookup
  jintArray* peek;      // 2^peekBits slots (see decode)
  jint peekBits;
  jintArray* left;      // tree of codewords longer than peekBits
  jintArray* right;
  jintArray* scratch;   // int[15]
  jint singleEntry;     // the one used entry, or -1

  explicit audio_sample_OGG_CodeBook(audio_sample_OGG_StaticCodeBook* book);

  // The next entry number, or -1 at the end of the packet or on an unused
  // codeword (the reader's end-of-packet flag is then set).
  jint decode(audio_sample_OGG_Bits& bits) {
    if (singleEntry >= 0) return singleEntry;
    uint64_t word = bits.peekWord();
    jint slot = peek->data[word & ((uint64_t(1) << peekBits) - 1)];
    if (slot >= 0) return bits.skip(slot & 31) ? (slot >> 5) : -1;
    return decodeLong(bits, word, slot);
  }

private:
  jint decodeLong(audio_sample_OGG_Bits& bits, uint64_t word, jint slot);
  void buildTables();
  void insertCode(jint entry, uint64_t reversed, jint length, jint& nodes);
  jint newNode(jint& nodes);
};
J_DECLARE_ARRAY(audio_sample_OGG_CodeBook*);
