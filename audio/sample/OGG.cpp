#include "audio/sample/OGG.h"

#include <algorithm>
#include <cmath>
#include <cstring>

J_DEFINE_CLASS(audio_sample_OGG, audio_sample_SampleDataDecoder, &audio_sample_OGG::clinit)

jArray<jfloatArray*>* audio_sample_OGG::imdctTables;
jArray<jintArray*>* audio_sample_OGG::bitReverse;
jArray<jfloatArray*>* audio_sample_OGG::slopes;

using Bits = audio_sample_OGG_Bits;

namespace {
constexpr jint pageHeaderBytes = 27;
constexpr jint packetPadding = 8;  // zero bytes the bit reader may peek at
constexpr jint headerPackets = 3;
constexpr jint minBlockLog = 6;
constexpr jint maxBlockLog = 13;
// All codebooks of a file together: entries, and unpacked vector values.
// Encoders use a few thousand of each; the caps keep a small hostile header
// from asking for gigabytes of tables.
constexpr int64_t maxCodeBookEntries = int64_t(1) << 22;
constexpr int64_t maxCodeBookValues = int64_t(1) << 24;

jint readLE32(const jbyte* p) {
  return jint(uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 |
              uint32_t(uint8_t(p[3])) << 24);
}
}  // namespace

void audio_sample_OGG::clinit() {
  imdctTables = jNewArray<jfloatArray*>(16);
  bitReverse = jNewArray<jintArray*>(16);
  slopes = jNewArray<jfloatArray*>(16);
}

audio_sample_OGG::audio_sample_OGG() {
  lacing = jNewArray<jint>(255);
  packet = jNewArray<jbyte>(4096 + packetPadding);
}

jshortArray* audio_sample_OGG::decodeSamples(jbyteArray* bytes, jint offset, jint length) {
  reset(bytes, offset, length);
  jint total = finalGranule();
  readHeaders();
  setUpDecoding();
  if (total == 0) return jNewArray<jshort>(0);
  decodeAudio(total);
  // A stream must deliver what its last granule position announces.
  Bits::check(outCount >= total);
  jshortArray* result = out;
  if (out->length != total) {
    result = jNewArray<jshort>(total);
    std::memcpy(result->data, out->data, size_t(total) * sizeof(jshort));
  }
  data = nullptr;
  out = nullptr;
  return result;
}

void audio_sample_OGG::reset(jbyteArray* bytes, jint offset, jint length) {
  Bits::check(bytes != nullptr && offset >= 0 && length >= 0 && offset <= bytes->length - length);
  data = bytes;
  fileStart = offset;
  fileEnd = offset + length;
  pagePos = offset;
  segments = segmentIndex = 0;
  packetSize = 0;
  previousBlockSize = 0;
  outCount = 0;
  out = nullptr;
}

// The sample count: the low 32 bits of the granule position of the last page.
jint audio_sample_OGG::finalGranule() {
  for (jint p = fileEnd - 4; p >= fileStart; p--) {
    if (std::memcmp(data->data + p, "OggS", 4) != 0) continue;
    Bits::check(p + 10 <= fileEnd);
    jint granule = readLE32(data->data + p + 6);
    Bits::check(granule >= 0);
    return granule;
  }
  Bits::fail();
}

// ---------------------------------------------------------------------------
// Pages and packets
// ---------------------------------------------------------------------------

// Reads the page at pagePos; false at the end of the file.
bool audio_sample_OGG::readPage() {
  jint p = pagePos;
  if (p >= fileEnd) return false;
  const jbyte* header = data->data + p;
  Bits::check(fileEnd - p >= pageHeaderBytes && std::memcmp(header, "OggS", 4) == 0);
  segments = uint8_t(header[26]);
  Bits::check(fileEnd - p - pageHeaderBytes >= segments);
  jint bodyBytes = 0;
  lastPacketEnd = -1;
  for (jint i = 0; i < segments; i++) {
    lacing->data[i] = uint8_t(header[pageHeaderBytes + i]);
    bodyBytes += lacing->data[i];
    if (lacing->data[i] < 255) lastPacketEnd = i;
  }
  segmentPos = p + pageHeaderBytes + segments;
  Bits::check(fileEnd - segmentPos >= bodyBytes);
  pagePos = segmentPos + bodyBytes;
  segmentIndex = 0;
  pageLast = (header[5] & 4) != 0;
  pageGranule = jlong(uint32_t(readLE32(header + 6)));
  return true;
}

// Assembles the next packet, across pages when it continues; false when the
// file ends (an unfinished last packet is dropped).
bool audio_sample_OGG::nextPacket() {
  packetSize = 0;
  for (;;) {
    if (segmentIndex >= segments) {
      if (!readPage()) return false;
      continue;
    }
    jint length = lacing->data[segmentIndex];
    appendToPacket(segmentPos, length);
    segmentPos += length;
    segmentIndex++;
    if (length < 255) break;
  }
  packetGranule = segmentIndex - 1 == lastPacketEnd ? pageGranule : -1;
  packetEos = pageLast && segmentIndex == segments;
  std::memset(packet->data + packetSize, 0, packetPadding);
  return true;
}

void audio_sample_OGG::appendToPacket(jint from, jint count) {
  if (packetSize + count + packetPadding > packet->length) {
    jint capacity = std::max(packet->length * 2, packetSize + count + packetPadding);
    jbyteArray* larger = jNewArray<jbyte>(capacity);
    std::memcpy(larger->data, packet->data, size_t(packetSize));
    packet = larger;
  }
  std::memcpy(packet->data + packetSize, data->data + from, size_t(count));
  packetSize += count;
}

// ---------------------------------------------------------------------------
// Headers
// ---------------------------------------------------------------------------

void audio_sample_OGG::readHeaders() {
  bool identified = false, setUp = false;
  for (jint i = 0; i < headerPackets; i++) {
    Bits::check(nextPacket() && packetSize >= 7);
    Bits bits(reinterpret_cast<const uint8_t*>(packet->data), packetSize);
    jint type = jint(bits.read(8));
    bits.skip(48);  // "vorbis", not compared
    if (type == 1) {
      readIdentification(bits);
      identified = true;
    } else if (type == 3) {
      readComment(bits);
    } else if (type == 5) {
      Bits::check(identified);
      readSetup(bits);
      setUp = true;
    }
  }
  Bits::check(identified && setUp);
}

void audio_sample_OGG::readIdentification(Bits& bits) {
  version = jint(bits.read(32));
  channels = jint(bits.read(8));
  rate = jint(bits.read(32));
  bits.read(32);  // bitrates
  bits.read(32);
  bits.read(32);
  jint log0 = jint(bits.read(4)), log1 = jint(bits.read(4));
  Bits::check(!bits.eop && channels == 1);
  Bits::check(log0 >= minBlockLog && log0 <= log1 && log1 <= maxBlockLog);
  blockSize0 = 1 << log0;
  blockSize1 = 1 << log1;
}

// Nothing of the comments is kept; their lengths only have to fit.
void audio_sample_OGG::readComment(Bits& bits) {
  auto skipString = [&]() {
    int64_t bytes = bits.read(32);
    Bits::check(!bits.eop && bytes * 8 <= bits.bitEnd - bits.pos);
    bits.pos += bytes * 8;
  };
  skipString();
  uint32_t comments = bits.read(32);
  for (uint32_t i = 0; i < comments && !bits.eop; i++) skipString();
  Bits::check(!bits.eop);
}

void audio_sample_OGG::readSetup(Bits& bits) {
  readCodeBooks(bits);
  jint times = jint(bits.read(6)) + 1;
  for (jint i = 0; i < times; i++) bits.read(16);  // time-domain transforms, unused
  readFloors(bits);
  readResidues(bits);
  readMappings(bits);
  readModes(bits);
  Bits::check(!bits.eop);
}

void audio_sample_OGG::readCodeBooks(Bits& bits) {
  jint count = jint(bits.read(8)) + 1;
  staticBooks = jNewArray<audio_sample_OGG_StaticCodeBook*>(count);
  books = jNewArray<audio_sample_OGG_CodeBook*>(count);
  int64_t entries = 0, values = 0;
  for (jint i = 0; i < count; i++) {
    audio_sample_OGG_StaticCodeBook* book = audio_sample_OGG_StaticCodeBook::unpack(bits);
    staticBooks->data[i] = book;
    entries += book->entries;
    if (book->lookupType != 0) values += int64_t(book->entries) * book->dimensions;
    Bits::check(entries <= maxCodeBookEntries && values <= maxCodeBookValues);
    books->data[i] = jnew<audio_sample_OGG_CodeBook>(staticBooks->data[i]);
  }
}

void audio_sample_OGG::readFloors(Bits& bits) {
  jint count = jint(bits.read(6)) + 1;
  floorTypes = jNewArray<jint>(count);
  floorInfos = jNewArray<java_lang_Object*>(count);
  for (jint i = 0; i < count; i++) {
    floorTypes->data[i] = jint(bits.read(16)) == 0 ? 0 : 1;
    Bits::check(!bits.eop);
    if (floorTypes->data[i] == 0)
      floorInfos->data[i] = audio_sample_OGG_Floor0Info::unpack(bits, books);
    else
      floorInfos->data[i] = audio_sample_OGG_Floor1Info::unpack(bits, books->length);
  }
}

void audio_sample_OGG::readResidues(Bits& bits) {
  jint count = jint(bits.read(6)) + 1;
  residueInfos = jNewArray<audio_sample_OGG_ResidueInfo*>(count);
  for (jint i = 0; i < count; i++) residueInfos->data[i] = audio_sample_OGG_ResidueInfo::unpack(bits, books);
}

void audio_sample_OGG::readMappings(Bits& bits) {
  jint count = jint(bits.read(6)) + 1;
  mappingInfos = jNewArray<audio_sample_OGG_Mapping0Info*>(count);
  for (jint i = 0; i < count; i++)
    mappingInfos->data[i] =
        audio_sample_OGG_Mapping0Info::unpack(bits, channels, floorTypes->length, residueInfos->length);
}

void audio_sample_OGG::readModes(Bits& bits) {
  jint count = jint(bits.read(6)) + 1;
  modes = jNewArray<jint>(count);
  for (jint i = 0; i < count; i++) {
    jint blockFlag = jint(bits.read(1));
    bits.read(16);  // window type
    bits.read(16);  // transform type
    jint mapping = jint(bits.read(8));
    Bits::check(!bits.eop && mapping < mappingInfos->length);
    modes->data[i] = mapping + 256 * blockFlag;
  }
  modeBits = Bits::ilog(count - 1);
}

void audio_sample_OGG::setUpDecoding() {
  modeLooks = jNewArray<audio_sample_OGG_Mapping0Look*>(modes->length);
  for (jint m = 0; m < modes->length; m++) {
    jint n = (modes->data[m] >> 8 ? blockSize1 : blockSize0) / 2;
    auto* info = mappingInfos->data[modes->data[m] & 255];
    auto* look = jnew<audio_sample_OGG_Mapping0Look>(info);
    look->floorLooks = jNewArray<audio_sample_OGG_FloorLook*>(info->submaps);
    look->residueLooks = jNewArray<audio_sample_OGG_ResidueLook*>(info->submaps);
    for (jint s = 0; s < info->submaps; s++) {
      jint floor = info->floorSubmap->data[s];
      if (floorTypes->data[floor] == 0)
        look->floorLooks->data[s] = jnew<audio_sample_OGG_Floor0Look>(
            static_cast<audio_sample_OGG_Floor0Info*>(floorInfos->data[floor]), n);
      else
        look->floorLooks->data[s] = jnew<audio_sample_OGG_Floor1Look>(
            static_cast<audio_sample_OGG_Floor1Info*>(floorInfos->data[floor]), n);
      look->residueLooks->data[s] =
          jnew<audio_sample_OGG_ResidueLook>(residueInfos->data[info->residueSubmap->data[s]], books);
    }
    modeLooks->data[m] = look;
  }
  floorMem = jNewArray<audio_sample_OGG_FloorMem*>(1);
  floorMem->data[0] = jnew<audio_sample_OGG_FloorMem>();
  spectrum = jNewArray<jfloat>(blockSize1 / 2);
  block = jNewArray<jfloat>(blockSize1);
  overlap = jNewArray<jfloat>(blockSize1 / 2);
  imdctTable(Bits::ilog(blockSize0) - 1);
  imdctTable(Bits::ilog(blockSize1) - 1);
}

// ---------------------------------------------------------------------------
// Audio
// ---------------------------------------------------------------------------

void audio_sample_OGG::decodeAudio(jint total) {
  // Room for what the data can plausibly hold; grows if the stream holds more.
  int64_t guess = int64_t(fileEnd - fileStart) * 32 + 65536;
  out = jNewArray<jshort>(jint(std::min<int64_t>(total, guess)));
  while (nextPacket()) {
    decodeAudioPacket();
    if (outCount >= total && segmentIndex >= segments) break;
  }
}

void audio_sample_OGG::decodeAudioPacket() {
  Bits bits(reinterpret_cast<const uint8_t*>(packet->data), packetSize);
  if (bits.read(1) != 0 || bits.eop) return;  // not an audio packet
  jint mode = jint(bits.read(modeBits));
  if (bits.eop || mode >= modes->length) return;
  bool longBlock = modes->data[mode] >> 8;
  jint n = longBlock ? blockSize1 : blockSize0;
  jint leftHalf = blockSize0 / 2, rightHalf = blockSize0 / 2;
  if (longBlock) {
    if (bits.readFlag()) leftHalf = blockSize1 / 2;
    if (bits.readFlag()) rightHalf = blockSize1 / 2;
    if (bits.eop) return;
  }
  audio_sample_OGG_Mapping0Look* look = modeLooks->data[mode];
  jint submap = look->info->mux->data[0];
  audio_sample_OGG_FloorLook* floor = look->floorLooks->data[submap];
  audio_sample_OGG_FloorMem* mem = floorMem->data[0];
  floor->decode(bits, books, mem);
  if (!mem->unused) {
    jfloat* coefficients = spectrum->data;
    std::memset(coefficients, 0, sizeof(jfloat) * size_t(n / 2));
    look->residueLooks->data[submap]->decode(bits, coefficients, n / 2);
    floor->applyCurve(mem, coefficients);
    jint log2n = Bits::ilog(n) - 1;
    inverseMdct(log2n, coefficients, block->data);
    applyWindow(block->data, n, leftHalf, rightHalf);
  }
  jint packetStart = outCount;
  overlapAdd(block->data, n, mem->unused);
  trimToGranule(packetStart);
}

// Finishes the samples from the centre of the previous block to the centre
// of this one and keeps this block's right half for the next packet.
void audio_sample_OGG::overlapAdd(const jfloat* windowed, jint n, bool silent) {
  jint half = n / 2;
  if (previousBlockSize != 0) {
    jint previousHalf = previousBlockSize / 2;
    jint count = previousBlockSize / 4 + n / 4;
    jint shift = n / 4 - previousBlockSize / 4;  // this block's index of output 0
    reserveOutput(count);
    jfloat mixed[4096];
    for (jint i = 0; i < count; i++) {
      jfloat value = i < previousHalf ? overlap->data[i] : 0;
      if (!silent && i + shift >= 0) value += windowed[i + shift];
      mixed[i] = value;
    }
    emitSamples(mixed, count);
  }
  if (silent)
    std::memset(overlap->data, 0, sizeof(jfloat) * size_t(half));
  else
    std::memcpy(overlap->data, windowed + half, sizeof(jfloat) * size_t(half));
  previousBlockSize = n;
}

void audio_sample_OGG::emitSamples(const jfloat* samples, jint count) {
  jshort* target = out->data + outCount;
  for (jint i = 0; i < count; i++) {
    jfloat v = samples[i] * 32767.0f + 0.5f;
    v = v >= -32768.0f ? v : -32768.0f;  // NaN too
    v = v <= 32767.0f ? v : 32767.0f;
    jint whole = jint(v);  // towards zero; one less below zero makes it floor
    target[i] = jshort(whole - (v < jfloat(whole) ? 1 : 0));
  }
  outCount += count;
}

// The last packet of the stream may end inside its block: its granule
// position says where.
void audio_sample_OGG::trimToGranule(jint packetStart) {
  if (!packetEos || packetGranule < 0 || packetGranule >= outCount) return;
  outCount = jint(std::max<jlong>(packetGranule, packetStart));
}

void audio_sample_OGG::reserveOutput(jint count) {
  if (int64_t(outCount) + count <= out->length) return;
  int64_t capacity = std::max<int64_t>(int64_t(out->length) * 2, int64_t(outCount) + count);
  Bits::check(capacity < (int64_t(1) << 31));
  jshortArray* larger = jNewArray<jshort>(jint(capacity));
  std::memcpy(larger->data, out->data, size_t(outCount) * sizeof(jshort));
  out = larger;
}
