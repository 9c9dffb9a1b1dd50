// Vorbis residues: the spectral fine structure, coded per partition with
// books chosen by a classification. Types 0 (interleaved vectors) and 1
// (consecutive vectors); type 2 interleaves the channels, which for the one
// channel decoded here is type 1 over the same vector.
#pragma once
#include "audio/sample/OGGCodeBook.h"
#include "runtime/J.h"

class audio_sample_OGG_ResidueInfo : public java_lang_Object {
  J_CLASS(audio_sample_OGG_ResidueInfo)

public:
  jint type;
  jint begin;
  jint end;
  jint partitionSize;
  jint classifications;
  jint classBook;
  jintArray* cascade;  // 64: the passes that code each classification
  jintArray* books;    // 64 x 8, -1 for none

  static audio_sample_OGG_ResidueInfo* unpack(audio_sample_OGG_Bits& bits,
                                               jArray<audio_sample_OGG_CodeBook*>* codeBooks);
};
J_DECLARE_ARRAY(audio_sample_OGG_ResidueInfo*);

class audio_sample_OGG_ResidueLook : public java_lang_Object {
  J_CLASS(audio_sample_OGG_ResidueLook)

public:
  audio_sample_OGG_ResidueInfo* info;
  jint stages;                                   // passes in use
  jArray<audio_sample_OGG_CodeBook*>* partBooks;  // classification x 8, null for none
  audio_sample_OGG_CodeBook* classBook;
  jintArray* partitionClasses;                   // scratch of one packet

  audio_sample_OGG_ResidueLook(audio_sample_OGG_ResidueInfo* info, jArray<audio_sample_OGG_CodeBook*>* books);

  // Adds this packet's residue into the spectrum of n values (half a block).
  // Decoding stops quietly at the end of the packet.
  void decode(audio_sample_OGG_Bits& bits, jfloat* spectrum, jint n);

private:
  bool decodeClasses(audio_sample_OGG_Bits& bits, jint first, jint partitions);
  bool decodePartition(audio_sample_OGG_Bits& bits, audio_sample_OGG_CodeBook* book, jfloat* out);
};
J_DECLARE_ARRAY(audio_sample_OGG_ResidueLook*);
