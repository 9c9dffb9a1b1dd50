#include "audio/sample/OGG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;

namespace {

bool haveVorbisTools() {
  static const bool found = run("oggenc --version >/dev/null") && run("oggdec --version >/dev/null");
  return found;
}

std::vector<int16_t> decodeOgg(const std::vector<unsigned char>& bytes) {
  jshortArray* samples = jnew<audio_sample_OGG>()->decodeSamples(toByteArray(bytes), 0, jint(bytes.size()));
  return std::vector<int16_t>(samples->begin(), samples->end());
}

// "ok" when the bytes decode, else the message of the RuntimeException.
std::string outcome(const std::vector<unsigned char>& bytes) {
  try {
    decodeOgg(bytes);
  } catch (java_lang_RuntimeException* e) {
    return e->getMessage() != nullptr ? e->getMessage()->toAnsi() : "RuntimeException";
  }
  return "ok";
}

// Sine and noise, mono, at the given rate; encoded by oggenc.
std::string encodeTestSound(const ScratchDir& dir, const std::string& name, const std::string& quality,
                            int rate = 22050, int channels = 1, const char* seconds = "1.37") {
  std::string base = dir.file(name);
  std::string format = " -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 ";
  EXPECT_TRUE(run("sox -n" + format + base + "-sine.wav synth " + seconds + " sine 440 vol 0.4"));
  EXPECT_TRUE(run("sox -n" + format + base + "-noise.wav synth " + seconds + " whitenoise vol 0.1"));
  EXPECT_TRUE(run("sox -m " + base + "-sine.wav " + base + "-noise.wav " + base + ".wav"));
  EXPECT_TRUE(run("oggenc -Q -q " + quality + " " + base + ".wav -o " + base + ".ogg"));
  return base + ".ogg";
}

std::vector<int16_t> oggdecSamples(const std::string& ogg) {
  EXPECT_TRUE(run("oggdec -Q -b 16 -R " + ogg + " -o " + ogg + ".raw"));
  return readRawS16(ogg + ".raw");
}

int maxDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); i++) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// Whether some page goes on with a packet begun on the page before.
bool hasContinuedPacket(const std::vector<unsigned char>& bytes) {
  for (size_t p = 0; p + 27 <= bytes.size();) {
    if (bytes[p + 5] & 1) return true;
    size_t segments = bytes[p + 26], body = 0;
    for (size_t i = 0; i < segments; i++) body += bytes[p + 27 + i];
    p += 27 + segments + body;
  }
  return false;
}

// --- Ogg pages written by the test --------------------------------------

struct OggPacket {
  std::vector<unsigned char> bytes;
  int64_t granule;  // -1 when none
};

// The packets of an Ogg file, each with the granule position of the page on
// which it ends when it is the last to end there.
std::vector<OggPacket> readPackets(const std::vector<unsigned char>& bytes) {
  std::vector<OggPacket> packets;
  std::vector<unsigned char> partial;
  for (size_t p = 0; p + 27 <= bytes.size();) {
    size_t segments = bytes[p + 26], body = p + 27 + segments;
    int64_t granule = 0;
    for (int i = 7; i >= 0; i--) granule = granule << 8 | bytes[p + 6 + i];
    long lastEnd = -1;
    for (size_t i = 0; i < segments; i++) {
      size_t length = bytes[p + 27 + i];
      partial.insert(partial.end(), bytes.begin() + long(body), bytes.begin() + long(body + length));
      body += length;
      if (length < 255) {
        packets.push_back({partial, -1});
        partial.clear();
        lastEnd = long(packets.size()) - 1;
      }
    }
    if (lastEnd >= 0) packets[size_t(lastEnd)].granule = granule;
    p = body;
  }
  return packets;
}

uint32_t oggCrc(const std::vector<unsigned char>& page) {
  uint32_t crc = 0;
  for (unsigned char byte : page) {
    crc ^= uint32_t(byte) << 24;
    for (int k = 0; k < 8; k++) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// Writes packets into pages of at most maxBody bytes, splitting packets
// across pages wherever a page fills up; the three header packets end their
// pages as Vorbis asks.
std::vector<unsigned char> writePages(const std::vector<OggPacket>& packets, size_t maxBody) {
  std::vector<unsigned char> file;
  uint32_t sequence = 0;
  std::vector<unsigned char> lacing, body;
  int64_t granule = -1;
  bool continued = false;
  auto flush = [&](bool last, bool nextContinues) {
    std::vector<unsigned char> page = {'O', 'g', 'g', 'S', 0};
    page.push_back(uint8_t((continued ? 1 : 0) | (sequence == 0 ? 2 : 0) | (last ? 4 : 0)));
    putLe(page, uint32_t(granule), 4);
    putLe(page, uint32_t(uint64_t(granule) >> 32), 4);
    putLe(page, 0x1234, 4);
    putLe(page, sequence++, 4);
    putLe(page, 0, 4);
    page.push_back(uint8_t(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    uint32_t crc = oggCrc(page);
    for (int i = 0; i < 4; i++) page[22 + i] = uint8_t(crc >> (8 * i));
    file.insert(file.end(), page.begin(), page.end());
    lacing.clear();
    body.clear();
    granule = -1;
    continued = nextContinues;
  };
  for (size_t n = 0; n < packets.size(); n++) {
    const std::vector<unsigned char>& bytes = packets[n].bytes;
    size_t done = 0;
    for (;;) {
      size_t length = std::min<size_t>(bytes.size() - done, 255);
      if (lacing.size() == 255 || body.size() + length > maxBody) flush(false, done > 0);
      lacing.push_back(uint8_t(length));
      body.insert(body.end(), bytes.begin() + long(done), bytes.begin() + long(done + length));
      done += length;
      if (length < 255) break;
    }
    if (packets[n].granule >= 0) granule = packets[n].granule;
    bool last = n + 1 == packets.size();
    if (n == 0 || n == 2 || last) flush(last, false);
  }
  return file;
}

// --- A Vorbis stream written by the test ----------------------------------
//
// libvorbis no longer encodes floor 0, residue 0 or lookup type 2, but still
// decodes them: this stream uses them so that oggdec can judge the result.

class BitWriter {
public:
  void put(uint64_t value, int bits) {
    for (int i = 0; i < bits; i++, pos_++) {
      if (pos_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= uint8_t(1 << (pos_ % 8));
    }
  }
  void putHeader(int type) {
    put(uint64_t(type), 8);
    for (const char* c = "vorbis"; *c; c++) put(uint64_t(*c), 8);
  }
  // A Vorbis float: mantissa * 2^(exponent - 788), exact for binary fractions.
  void putFloat(double v) {
    uint32_t sign = v < 0 ? 0x80000000u : 0;
    double magnitude = std::fabs(v);
    int exponent = 788 - 40;
    while (magnitude * std::ldexp(1.0, 788 - exponent) >= double(1 << 21)) exponent++;
    put(sign | uint32_t(exponent) << 21 | uint32_t(magnitude * std::ldexp(1.0, 788 - exponent)), 32);
  }
  std::vector<unsigned char>& bytes() { return bytes_; }

private:
  std::vector<unsigned char> bytes_;
  size_t pos_ = 0;
};

// One field of the headers set to a value that breaks the stream.
enum class Fault {
  none,
  overFullBook,            // three one-bit codewords
  classBookMissing,        // residue class book past the last book
  vectorsDoNotTile,        // partition of 31 values, vectors of 2
  floorBookMissing,
  mappingFloorMissing,
  modeMappingMissing,
  twoChannels,
  blockTooLarge,           // 2^14
  residueTypeUnknown,
  coupling,                // a coupling step on one channel
};

struct SyntheticStream {
  int residueType;
  int residueBookLookup;  // 1 or 2
  int packets;
  uint32_t seed;
  Fault fault = Fault::none;
  int64_t lastGranuleChange = 0;  // added to the last page's granule position
};

void putBook(BitWriter& w, int dims, int entries, int length) {
  w.put(0x564342, 24);
  w.put(uint64_t(dims), 16);
  w.put(uint64_t(entries), 24);
  w.put(0, 1);  // not ordered
  w.put(0, 1);  // not sparse
  for (int i = 0; i < entries; i++) w.put(uint64_t(length - 1), 5);
}

std::vector<unsigned char> setupHeader(const SyntheticStream& s) {
  BitWriter w;
  w.putHeader(5);
  w.put(3 - 1, 8);
  // Book 0: floor 0 LSP steps, lookup type 2, as a rising sequence.
  putBook(w, 2, 16, 4);
  w.put(2, 4);
  w.putFloat(0.375);
  w.putFloat(0.0625);
  w.put(3 - 1, 4);
  w.put(1, 1);
  for (int i = 0; i < 32; i++) w.put(uint64_t((i * 5) % 8), 3);
  // Book 1: residue classes, two one-bit words.
  putBook(w, 1, s.fault == Fault::overFullBook ? 3 : 2, 1);
  w.put(0, 4);
  // Book 2: residue vectors, values -0.375 .. 0.375.
  putBook(w, 2, 16, 4);
  w.put(uint64_t(s.residueBookLookup), 4);
  w.putFloat(-0.375);
  w.putFloat(0.25);
  w.put(2 - 1, 4);
  w.put(0, 1);
  int values = s.residueBookLookup == 1 ? 4 : 32;
  for (int i = 0; i < values; i++) w.put(uint64_t(s.residueBookLookup == 1 ? i : (i * 7) % 4), 2);
  w.put(0, 6);  // one time-domain transform
  w.put(0, 16);
  w.put(0, 6);  // one floor: type 0
  w.put(0, 16);
  w.put(4, 8);      // order
  w.put(22050, 16);  // rate
  w.put(64, 16);    // bark map size
  w.put(6, 6);      // amplitude bits
  w.put(100, 8);    // amplitude offset
  w.put(0, 4);      // one book: 0
  w.put(s.fault == Fault::floorBookMissing ? 5 : 0, 8);
  w.put(0, 6);  // one residue
  w.put(uint64_t(s.fault == Fault::residueTypeUnknown ? 3 : s.residueType), 16);
  w.put(0, 24);
  w.put(1024, 24);
  w.put(s.fault == Fault::vectorsDoNotTile ? 31 - 1 : 32 - 1, 24);
  w.put(2 - 1, 6);
  w.put(s.fault == Fault::classBookMissing ? 7 : 1, 8);
  w.put(0, 3), w.put(0, 1);  // class 0: no books
  w.put(1, 3), w.put(0, 1);  // class 1: pass 0
  w.put(2, 8);
  w.put(0, 6);  // one mapping
  w.put(0, 16);
  w.put(0, 1);
  if (s.fault == Fault::coupling) {
    w.put(1, 1), w.put(0, 8);  // one step; channel numbers take no bits
  } else {
    w.put(0, 1);
  }
  w.put(0, 2);
  w.put(0, 8), w.put(s.fault == Fault::mappingFloorMissing ? 3 : 0, 8), w.put(0, 8);
  w.put(2 - 1, 6);  // two modes: short and long
  for (int flag = 0; flag < 2; flag++)
    w.put(uint64_t(flag), 1), w.put(0, 16), w.put(0, 16), w.put(s.fault == Fault::modeMappingMissing ? 2 : 0, 8);
  w.put(1, 1);
  return w.bytes();
}

std::vector<unsigned char> syntheticStream(const SyntheticStream& s) {
  std::vector<OggPacket> packets;
  BitWriter ident;
  ident.putHeader(1);
  ident.put(0, 32), ident.put(s.fault == Fault::twoChannels ? 2 : 1, 8), ident.put(22050, 32);
  ident.put(0, 32), ident.put(0, 32), ident.put(0, 32);
  ident.put(8, 4), ident.put(s.fault == Fault::blockTooLarge ? 14 : 11, 4), ident.put(1, 1);
  packets.push_back({ident.bytes(), 0});
  BitWriter comment;
  comment.putHeader(3);
  comment.put(4, 32);
  for (const char* c = "test"; *c; c++) comment.put(uint64_t(*c), 8);
  comment.put(0, 32), comment.put(1, 1);
  packets.push_back({comment.bytes(), 0});
  packets.push_back({setupHeader(s), 0});

  uint32_t seed = s.seed;
  auto random = [&]() { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  std::vector<bool> isLong(size_t(s.packets) + 1);
  for (size_t i = 0; i < isLong.size(); i++) isLong[i] = random() % 3 != 0;
  int64_t granule = 0;
  for (int i = 0; i < s.packets; i++) {
    BitWriter audio;
    audio.put(0, 1);
    audio.put(isLong[size_t(i)], 1);
    if (isLong[size_t(i)]) audio.put(i > 0 && isLong[size_t(i) - 1], 1), audio.put(isLong[size_t(i) + 1], 1);
    audio.put(random() % 8 == 0 ? 0 : 8 + random() % 16, 6);  // amplitude; 0 leaves the block silent
    int bytes = isLong[size_t(i)] ? 160 : 24;
    for (int b = 0; b < bytes; b++) audio.put(random() & 0xff, 8);
    if (i > 0) granule += (isLong[size_t(i) - 1] ? 2048 : 256) / 4 + (isLong[size_t(i)] ? 2048 : 256) / 4;
    packets.push_back({audio.bytes(), granule});
  }
  packets.back().granule += s.lastGranuleChange;
  return writePages(packets, 4000);
}

class OggOracleTest : public testing::TestWithParam<const char*> {};

}  // namespace

// Our decoder and libvorbis (through oggdec) agree sample for sample within
// one step (oggdec scales by 32768, we by 32767), with the same count; the
// odd length makes the last packet end inside its block.
TEST_P(OggOracleTest, MatchesOggdec) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  std::string ogg = encodeTestSound(dir, "tone", GetParam());
  std::vector<int16_t> expected = oggdecSamples(ogg);
  std::vector<int16_t> ours = decodeOgg(readFile(ogg));
  ASSERT_EQ(ours.size(), expected.size());
  EXPECT_LE(maxDifference(ours, expected), 1);
}

INSTANTIATE_TEST_SUITE_P(Qualities, OggOracleTest, testing::Values("-1", "2", "6", "10"));

TEST(OggTest, PacketsRunOnAcrossPages) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  // oggenc ends its pages with packets; small pages split them.
  std::string ogg = encodeTestSound(dir, "long", "10", 22050, 1, "2");
  std::vector<unsigned char> bytes = writePages(readPackets(readFile(ogg)), 300);
  ASSERT_TRUE(hasContinuedPacket(bytes));
  writeFile(ogg, bytes);
  std::vector<int16_t> expected = oggdecSamples(ogg);
  std::vector<int16_t> ours = decodeOgg(bytes);
  ASSERT_EQ(ours.size(), expected.size());
  EXPECT_LE(maxDifference(ours, expected), 1);
}

// Another rate is decoded all the same (it plays at 22050 Hz); the count is
// the last granule position.
TEST(OggTest, OtherRateDecodesToGranuleCount) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  std::string ogg = encodeTestSound(dir, "fast", "3", 44100, 1, "0.5");
  std::vector<int16_t> expected = oggdecSamples(ogg);
  std::vector<int16_t> ours = decodeOgg(readFile(ogg));
  EXPECT_EQ(ours.size(), 22050u);
  ASSERT_EQ(ours.size(), expected.size());
  EXPECT_LE(maxDifference(ours, expected), 1);
}

TEST(OggTest, EmptyStreamGivesEmptySample) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  ASSERT_TRUE(run("sox -n -r 22050 -c 1 -b 16 " + dir.file("empty.wav") + " trim 0 0"));
  ASSERT_TRUE(run("oggenc -Q " + dir.file("empty.wav") + " -o " + dir.file("empty.ogg")));
  EXPECT_EQ(decodeOgg(readFile(dir.file("empty.ogg"))).size(), 0u);
}

TEST(OggTest, StereoIsRefused) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  std::string ogg = encodeTestSound(dir, "stereo", "2", 22050, 2, "0.3");
  EXPECT_EQ(outcome(readFile(ogg)), "Ogg format error");
}

// A file cut anywhere throws the format error when it loads: in the
// headers, inside a page header, inside a page body.
TEST(OggTest, TruncatedFilesThrow) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  std::vector<unsigned char> bytes = readFile(encodeTestSound(dir, "cut", "2", 22050, 1, "0.5"));
  ASSERT_GT(bytes.size(), 5000u);
  for (size_t length : {size_t(0), size_t(3), size_t(20), size_t(40), size_t(200), size_t(3000),
                        bytes.size() / 2, bytes.size() - 30, bytes.size() - 1}) {
    std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + long(length));
    EXPECT_EQ(outcome(cut), "Ogg format error") << "cut at " << length;
  }
}

// Corrupt bytes in the headers or the audio either throw the format error
// or decode to the announced length; nothing is read or written out of
// bounds (the sanitizer builds watch that).
TEST(OggTest, CorruptedFilesThrowOrDecode) {
  if (!haveSox() || !haveVorbisTools()) GTEST_SKIP() << "sox or vorbis-tools missing";
  ScratchDir dir;
  std::vector<unsigned char> bytes = readFile(encodeTestSound(dir, "bad", "0", 22050, 1, "0.3"));
  uint32_t seed = 12345;
  auto random = [&]() { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  int failures = 0, decodes = 0;
  for (int trial = 0; trial < 300; trial++) {
    std::vector<unsigned char> bad = bytes;
    // Mostly the setup header (the first few kilobytes), sometimes audio.
    size_t span = trial % 4 == 0 ? bad.size() : std::min<size_t>(bad.size(), 4000);
    for (int k = 0; k < 1 + trial % 3; k++) bad[random() % span] ^= uint8_t(1 + random() % 255);
    std::string result = outcome(bad);
    if (result == "ok") {
      decodes++;
    } else {
      EXPECT_EQ(result, "Ogg format error");
      failures++;
    }
  }
  EXPECT_GT(failures, 0);
  EXPECT_GT(decodes, 0);
}

// Floor 0, residues 0, 1 and 2, lookup types 1 and 2, on a stream written
// here and judged by oggdec. libvorbis computes the LSP curve through
// interpolated tables where this decoder follows the formula of Vorbis I, so
// the two may differ by a little more than the rounding step.
TEST(OggTest, FloorZeroStreamsMatchOggdec) {
  if (!haveVorbisTools()) GTEST_SKIP() << "vorbis-tools missing";
  ScratchDir dir;
  for (SyntheticStream s : {SyntheticStream{0, 1, 60, 1}, SyntheticStream{1, 2, 60, 2}, SyntheticStream{2, 1, 60, 3}, SyntheticStream{0, 2, 60, 2}, SyntheticStream{0, 1, 60, 3}, SyntheticStream{1, 1, 60, 1}}) {
    std::vector<unsigned char> bytes = syntheticStream(s);
    writeFile(dir.file("floor0.ogg"), bytes);
    std::vector<int16_t> expected = oggdecSamples(dir.file("floor0.ogg"));
    std::vector<int16_t> ours = decodeOgg(bytes);
    ASSERT_EQ(ours.size(), expected.size()) << "residue type " << s.residueType;
    EXPECT_LE(maxDifference(ours, expected), 1) << "residue type " << s.residueType;
  }
}

// The last page may end the stream inside its last block; the decoder cuts
// there as libvorbis does. A last granule position beyond what the stream
// holds is an error, not a tail of silence.
TEST(OggTest, LastGranulePositionCutsTheStream) {
  if (!haveVorbisTools()) GTEST_SKIP() << "vorbis-tools missing";
  ScratchDir dir;
  SyntheticStream s{1, 1, 20, 9};
  s.lastGranuleChange = -300;
  std::vector<unsigned char> bytes = syntheticStream(s);
  writeFile(dir.file("cut.ogg"), bytes);
  std::vector<int16_t> expected = oggdecSamples(dir.file("cut.ogg"));
  std::vector<int16_t> ours = decodeOgg(bytes);
  ASSERT_EQ(ours.size(), expected.size());
  EXPECT_LE(maxDifference(ours, expected), 1);
  s.lastGranuleChange = 1;
  EXPECT_EQ(outcome(syntheticStream(s)), "Ogg format error");
}

TEST(OggTest, BrokenSetupThrows) {
  SyntheticStream good{1, 1, 4, 5};
  ASSERT_EQ(outcome(syntheticStream(good)), "ok");
  for (Fault fault : {Fault::overFullBook, Fault::classBookMissing, Fault::vectorsDoNotTile, Fault::floorBookMissing,
                      Fault::mappingFloorMissing, Fault::modeMappingMissing, Fault::twoChannels,
                      Fault::blockTooLarge, Fault::residueTypeUnknown, Fault::coupling}) {
    SyntheticStream s = good;
    s.fault = fault;
    EXPECT_EQ(outcome(syntheticStream(s)), "Ogg format error") << "fault " << int(fault);
  }
}

// Through the resource decoder's entry point, from the middle of a larger
// buffer (as in the archive): bytes around the entry are never looked at.
TEST(OggTest, DecodesEntryInsideLargerBuffer) {
  std::vector<unsigned char> stream = syntheticStream(SyntheticStream{2, 2, 12, 7});
  std::vector<unsigned char> buffer(100, 0x55);
  buffer.insert(buffer.end(), stream.begin(), stream.end());
  // A page start with a huge granule position just past the entry.
  const unsigned char after[] = {'O', 'g', 'g', 'S', 0, 0, 0xff, 0xff, 0xff, 0x7f};
  buffer.insert(buffer.end(), std::begin(after), std::end(after));
  auto* result = static_cast<audio_sample_PCM16SampleData*>(
      jnew<audio_sample_OGG>()->decodeData(toByteArray(buffer), 100, jint(stream.size()), 29135));
  ASSERT_EQ(result->getClass(), &audio_sample_PCM16SampleData::classRecord);
  std::vector<int16_t> expected = decodeOgg(stream);
  EXPECT_GT(expected.size(), 0u);
  EXPECT_EQ(std::vector<int16_t>(result->samples->begin(), result->samples->end()), expected);
}

// A floor 1 whose last post lies before the end of the half block keeps the
// last post's level up to the end.
TEST(OggTest, FloorOneExtendsLastPost) {
  auto* info = jnew<audio_sample_OGG_Floor1Info>();
  info->partitions = 0;
  info->multiplier = 1;
  info->rangeBits = 6;
  info->xList = jArrayOf<jint>(0, 64);
  info->posts = 2;
  auto* look = jnew<audio_sample_OGG_Floor1Look>(info, 128);
  auto* mem = jnew<audio_sample_OGG_FloorMem>();
  mem->yValues->data[0] = 100;
  mem->yValues->data[1] = 200;
  std::vector<float> spectrum(128, 1.0f);
  look->applyCurve(mem, spectrum.data());
  const jfloat* dB = audio_sample_OGG_Floor1Look::inverseDB->data;
  EXPECT_EQ(spectrum[0], dB[100]);
  EXPECT_EQ(spectrum[63], dB[198]);  // 100 / 64 per step: 100 + 63 * 100 / 64
  for (int i = 64; i < 128; i++) EXPECT_EQ(spectrum[size_t(i)], dB[200]) << i;
}
