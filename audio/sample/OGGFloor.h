// Vorbis floors: type 0 (LSP curve over a bark map) and type 1 (piecewise
// lines in the dB domain). Info classes hold the setup section as read, Look
// classes what decoding derives from it, FloorMem one packet's decoded floor.
//
// Everything a packet says is checked against the setup: book numbers,
// partition classes and post values; a floor that runs out of packet data is
// "unused" (silence for that block), as Vorbis prescribes.
#pragma once
#include "audio/sample/OGGCodeBook.h"
#include "runtime/J.h"

class audio_sample_OGG_Floor0Info : public java_lang_Object {
  J_CLASS(audio_sample_OGG_Floor0Info)

public:
  jint order;
  jint rate;
  jint barkMapSize;
  jint amplitudeBits;
  jint amplitudeOffset;
  jintArray* books;

  static audio_sample_OGG_Floor0Info* unpack(audio_sample_OGG_Bits& bits,
                                              jArray<audio_sample_OGG_CodeBook*>* codeBooks);
};

class audio_sample_OGG_Floor1Info : public java_lang_Object {
  J_CLASS(audio_sample_OGG_Floor1Info)

public:
  static constexpr jint maxPosts = 65;

  jint partitions;
  jintArray* partitionClass;   // 31
  jintArray* classDimensions;  // 16
  jintArray* classSubclasses;  // 16
  jintArray* classMasterBook;  // 16
  jintArray* subclassBooks;    // 16 x 8, -1 for none
  jint multiplier;
  jint rangeBits;
  jintArray* xList;            // 65
  jint posts;

  static audio_sample_OGG_Floor1Info* unpack(audio_sample_OGG_Bits& bits, jint bookCount);

private:
  void readClasses(audio_sample_OGG_Bits& bits, jint bookCount);
  void readPosts(audio_sample_OGG_Bits& bits);
};

// One channel's floor for the current packet.
class audio_sample_OGG_FloorMem : public java_lang_Object {
  J_CLASS(audio_sample_OGG_FloorMem)

public:
  jboolean unused;
  jint amplitude;            // floor 0
  jfloatArray* coefficients;  // floor 0, 256
  jintArray* yValues;         // floor 1, 65

  audio_sample_OGG_FloorMem();
};
J_DECLARE_ARRAY(audio_sample_OGG_FloorMem*);

class audio_sample_OGG_FloorLook : public java_lang_Object {
  J_CLASS(audio_sample_OGG_FloorLook)

public:
  jint type;

  // Reads this packet's floor into mem (mem->unused tells whether it holds
  // one), then multiplies the spectrum (half a block) by the floor curve.
  void decode(audio_sample_OGG_Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
              audio_sample_OGG_FloorMem* mem);
  void applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum);

protected:
  explicit audio_sample_OGG_FloorLook(jint type) : type(type) {}
};
J_DECLARE_ARRAY(audio_sample_OGG_FloorLook*);

class audio_sample_OGG_Floor0Look : public audio_sample_OGG_FloorLook {
  J_CLASS(audio_sample_OGG_Floor0Look)

public:
  audio_sample_OGG_Floor0Info* info;
  jint n;
  jintArray* barkMap;  // n + 1 entries, the last -1

  audio_sample_OGG_Floor0Look(audio_sample_OGG_Floor0Info* info, jint n);
  void decode(audio_sample_OGG_Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
              audio_sample_OGG_FloorMem* mem);
  void applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum);
};

class audio_sample_OGG_Floor1Look : public audio_sample_OGG_FloorLook {
  J_CLASS(audio_sample_OGG_Floor1Look)

public:
  audio_sample_OGG_Floor1Info* info;
  jintArray* sortedOrder;    // post indexes by ascending X
  jintArray* lowNeighbour;
  jintArray* highNeighbour;
  jint posts;
  jint range;                // of the quantised Y values
  jint n;

  audio_sample_OGG_Floor1Look(audio_sample_OGG_Floor1Info* info, jint n);
  void decode(audio_sample_OGG_Bits& bits, jArray<audio_sample_OGG_CodeBook*>* books,
              audio_sample_OGG_FloorMem* mem);
  void applyCurve(audio_sample_OGG_FloorMem* mem, jfloat* spectrum);

  // Class data: the 256 steps of the floor 1 dB scale, -140 dB to 0 dB.
  static jfloatArray* inverseDB;
  static void clinit();

private:
  void synthesise(const jint* y, jint* finalY, bool* step2) const;
  static void renderLine(jint x0, jint y0, jint x1, jint y1, jint n, jfloat* spectrum);
};
