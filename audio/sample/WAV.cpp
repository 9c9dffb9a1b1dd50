#include "audio/sample/WAV.h"

#include <algorithm>

J_DEFINE_CLASS(audio_sample_WAV, audio_sample_SampleDataDecoder, audio_sample_WAV::clinit)

jintArray* audio_sample_WAV::adpcmAdaptation;

void audio_sample_WAV::clinit() {
  adpcmAdaptation =
      jArrayOf<jint>(230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230);
}

namespace {

constexpr jint formatPcm = 1;
constexpr jint formatMsAdpcm = 2;
constexpr jint adpcmBlockHeaderBytes = 7;
constexpr jint adpcmPredictors = 7;

[[noreturn]] void throwFormatError() {
  jThrow(jnew<java_lang_RuntimeException>("Unrecognized WAV format"_j));
}
[[noreturn]] void throwTruncated() {
  jThrow(jnew<java_lang_RuntimeException>("Truncated WAV data"_j));
}

// The entry's bytes with little-endian reads that fail instead of reading
// past the entry.
struct WavBytes {
  const jbyte* bytes;  // the entry's first byte
  jint size;

  void require(jlong at, jlong count) const {
    if (at < 0 || count < 0 || at + count > size) throwTruncated();
  }
  jint u8(jlong at) const {
    require(at, 1);
    return bytes[at] & 0xff;
  }
  jint s8(jlong at) const {
    require(at, 1);
    return bytes[at];
  }
  jint u16(jlong at) const {
    require(at, 2);
    return (bytes[at] & 0xff) | (bytes[at + 1] & 0xff) << 8;
  }
  jint s16(jlong at) const { return jshort(u16(at)); }
  jlong u32(jlong at) const {
    require(at, 4);
    return jlong(uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16);
  }
  // A count that must stay below 2^31.
  jint count32(jlong at) const {
    jlong v = u32(at);
    if (v > 0x7fffffff) throwFormatError();
    return jint(v);
  }
};

WavBytes entryBytes(jbyteArray* data, jint offset, jint length) {
  if (data == nullptr || offset < 0 || length < 0 || jlong(offset) + length > data->length)
    throwTruncated();
  return WavBytes{data->data + offset, length};
}

jshortArray* decodePcm(const WavBytes& in, jint fmtSize) {
  jlong sizeAt = 24 + fmtSize;
  jlong samplesAt = 28 + fmtSize;
  jint count = in.count32(sizeAt) >> 1;
  in.require(samplesAt, jlong(count) * 2);
  jshortArray* out = jNewArray<jshort>(count);
  for (jint i = 0; i < count; i++) out->data[i] = jshort(in.u16(samplesAt + 2 * jlong(i)));
  return out;
}

// The system's int arithmetic wraps at 32 bits; a file whose codes keep
// raising the step (768/256 each time) overflows it within some twenty codes.
jint wrapped(int64_t v) { return jint(uint32_t(uint64_t(v))); }

struct AdpcmState {
  jint sample1, sample2, delta, coef1, coef2;

  jshort decode(jint code) {
    jint signedCode = code >= 8 ? code - 16 : code;
    jint predicted = wrapped(int64_t(sample1) * coef1 + int64_t(sample2) * coef2) >> 8;
    jint out = std::clamp(wrapped(predicted + int64_t(wrapped(int64_t(delta) * signedCode))), -32768, 32767);
    sample2 = sample1;
    sample1 = out;
    delta = std::max(wrapped(int64_t(delta) * audio_sample_WAV::adpcmAdaptation->data[code]) >> 8, 16);
    return jshort(out);
  }
};

// Reads the block header at `at`; the coefficient pair must lie inside the
// fmt chunk, which ends at fmtEnd.
AdpcmState readBlockHeader(const WavBytes& in, jlong at, jlong fmtEnd) {
  jint predictor = in.s8(at);
  jlong coefAt = 42 + 4 * jlong(predictor);
  if (predictor < 0 || predictor >= adpcmPredictors || coefAt + 4 > fmtEnd) throwFormatError();
  AdpcmState s;
  s.delta = in.u16(at + 1);
  s.sample1 = in.s16(at + 3);
  s.sample2 = in.s16(at + 5);
  s.coef1 = in.s16(coefAt);
  s.coef2 = in.s16(coefAt + 2);
  return s;
}

// Decodes one block at `at` into out from `done`; returns the byte after its
// last code.
jlong decodeAdpcmBlock(const WavBytes& in, jlong at, jlong fmtEnd, jint samplesPerBlock,
                       jshortArray* out, jint& done) {
  AdpcmState s = readBlockHeader(in, at, fmtEnd);
  jint total = out->length;
  out->data[done++] = jshort(s.sample2);
  if (done < total) out->data[done++] = jshort(s.sample1);
  jint codes = std::min(samplesPerBlock - 2, total - done);
  jlong codesAt = at + adpcmBlockHeaderBytes;
  in.require(codesAt, (jlong(codes) + 1) / 2);
  for (jint k = 0; k < codes; k++) {
    jint byte = in.u8(codesAt + k / 2);
    jint code = (k & 1) == 0 ? byte >> 4 : byte & 15;
    out->data[done++] = s.decode(code);
  }
  return codesAt + (jlong(samplesPerBlock - 2) + 1) / 2;
}

jshortArray* decodeMsAdpcm(const WavBytes& in, jint fmtSize) {
  jlong fmtEnd = 20 + fmtSize;
  jint samplesPerBlock = in.u16(38);
  if (samplesPerBlock < 2) throwFormatError();
  jint total = in.count32(28 + fmtSize);
  jlong blocksAt = 40 + fmtSize;
  // Every sample takes at least half a byte, so a count the data cannot
  // hold is refused before the output is allocated.
  if (jlong(total) > 2 * (jlong(in.size) - blocksAt) + 2) throwTruncated();
  jshortArray* out = jNewArray<jshort>(total);
  jint done = 0;
  jlong at = blocksAt;
  while (done < total) at = decodeAdpcmBlock(in, at, fmtEnd, samplesPerBlock, out, done);
  return out;
}

}  // namespace

jshortArray* audio_sample_WAV::decodeSamples(jbyteArray* data, jint offset, jint length) {
  WavBytes in = entryBytes(data, offset, length);
  jint fmtSize = in.s8(16);
  switch (in.u8(20)) {
    case formatPcm:
      return decodePcm(in, fmtSize);
    case formatMsAdpcm:
      return decodeMsAdpcm(in, fmtSize);
    default:
      throwFormatError();
  }
}
