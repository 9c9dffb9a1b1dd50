// Ogg Vorbis music and long sounds, decoded whole when first loaded.
//
// A complete Vorbis I decoder (codebooks with lookup types 1 and 2, floors 0
// and 1, residues 0, 1 and 2, mapping 0, inverse MDCT, power-sine windows,
// overlap-add) over a minimal reading of Ogg pages: packets are taken from
// the pages in order and may run on across pages. Only mono streams are
// decoded; every stream plays at 22050 Hz whatever its header says.
//
// Every length, count and table index read from the file is checked before
// it is used: a file whose structure breaks throws a RuntimeException
// ("Ogg format error") while it loads. Inside audio packets a shortage of
// data is no error: Vorbis defines what a decoder makes of it.
#pragma once
#include "audio/sample/OGGMapping.h"
#include "audio/sample/SampleDataDecoder.h"

class audio_sample_OGG : public audio_sample_SampleDataDecoder {
  J_CLASS(audio_sample_OGG)

public:
  audio_sample_OGG();

  // The whole file data[offset .. offset + length) as 16-bit samples.
  jshortArray* decodeSamples(jbyteArray* data, jint offset, jint length) override;

  static void clinit();

  // Input
  jbyteArray* data;
  jint fileStart;
  jint fileEnd;
  jint pagePos;

  // Page
  jintArray* lacing;  // 255
  jint segments;
  jint segmentIndex;
  jint segmentPos;    // body bytes of the next segment
  jint lastPacketEnd; // the segment that carries the page's granule position
  jboolean pageLast;
  jlong pageGranule;

  // Packet, padded for the bit reader
  jbyteArray* packet;
  jint packetSize;
  jlong packetGranule;
  jboolean packetEos;

  // Identification
  jint version;
  jint channels;
  jint rate;
  jint blockSize0;
  jint blockSize1;

  // Setup as read
  jArray<audio_sample_OGG_StaticCodeBook*>* staticBooks;
  jintArray* floorTypes;
  jObjectArray* floorInfos;
  jArray<audio_sample_OGG_ResidueInfo*>* residueInfos;
  jArray<audio_sample_OGG_Mapping0Info*>* mappingInfos;
  jintArray* modes;  // mapping + 256 * blockflag

  // Decoding
  jArray<audio_sample_OGG_CodeBook*>* books;
  jArray<audio_sample_OGG_Mapping0Look*>* modeLooks;
  jint modeBits;
  jArray<audio_sample_OGG_FloorMem*>* floorMem;
  jfloatArray* spectrum;  // half a long block
  jfloatArray* block;     // one windowed long block
  jfloatArray* overlap;   // right half of the previous block
  jint previousBlockSize; // 0 before the first audio packet

  // Output
  jshortArray* out;
  jint outCount;

  // Class data: inverse MDCT tables and window slopes by base-2 logarithm
  // of the block size, made when first needed and kept for later files.
  static jArray<jfloatArray*>* imdctTables;
  static jArray<jintArray*>* bitReverse;
  static jArray<jfloatArray*>* slopes;

private:
  void reset(jbyteArray* bytes, jint offset, jint length);
  jint finalGranule();
  bool readPage();
  bool nextPacket();
  void appendToPacket(jint from, jint count);
  void readHeaders();
  void readIdentification(audio_sample_OGG_Bits& bits);
  void readComment(audio_sample_OGG_Bits& bits);
  void readSetup(audio_sample_OGG_Bits& bits);
  void readCodeBooks(audio_sample_OGG_Bits& bits);
  void readFloors(audio_sample_OGG_Bits& bits);
  void readResidues(audio_sample_OGG_Bits& bits);
  void readMappings(audio_sample_OGG_Bits& bits);
  void readModes(audio_sample_OGG_Bits& bits);
  void setUpDecoding();
  void decodeAudio(jint total);
  void decodeAudioPacket();
  void overlapAdd(const jfloat* windowed, jint n, bool silent);
  void emitSamples(const jfloat* samples, jint count);
  void trimToGranule(jint packetStart);
  void reserveOutput(jint count);

  // Inverse MDCT of size n (n / 2 coefficients, which it overwrites) into
  // n samples, times the window for the neighbours' half sizes.
  static void inverseMdct(jint log2n, jfloat* coefficients, jfloat* out);
  static void fft(jint log2k, jfloat* re, jfloat* im);
  static void applyWindow(jfloat* samples, jint n, jint leftHalf, jint rightHalf);
  static jfloatArray* imdctTable(jint log2n);
  static jfloatArray* slope(jint length);
};
