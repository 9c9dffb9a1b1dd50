#include "audio/sample/WAV.h"

#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;

namespace {

std::vector<int16_t> decodeBytes(const std::vector<unsigned char>& bytes) {
  jshortArray* samples = jnew<audio_sample_WAV>()->decodeSamples(toByteArray(bytes), 0, jint(bytes.size()));
  return std::vector<int16_t>(samples->begin(), samples->end());
}

std::string messageOfFailure(const std::vector<unsigned char>& bytes) {
  try {
    decodeBytes(bytes);
  } catch (java_lang_RuntimeException* e) {
    return e->getMessage()->toAnsi();
  }
  return "no exception";
}

// A PCM file with an fmt chunk of fmtSize bytes (16 or 18).
std::vector<unsigned char> pcmFile(const std::vector<int16_t>& samples, int fmtSize, int formatTag = 1) {
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  putLe(out, uint32_t(4 + 8 + fmtSize + 8 + 2 * samples.size()), 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe(out, fmtSize, 4);
  putLe(out, formatTag, 2);
  putLe(out, 1, 2);
  putLe(out, 22050, 4);
  putLe(out, 44100, 4);
  putLe(out, 2, 2);
  putLe(out, 16, 2);
  if (fmtSize == 18) putLe(out, 0, 2);
  putTag(out, "data");
  putLe(out, uint32_t(2 * samples.size()), 4);
  for (int16_t s : samples) putLe(out, uint16_t(s), 2);
  return out;
}

struct AdpcmBlock {
  int predictor, delta, sample1, sample2;
  std::vector<int> codes;
};

// An ADPCM file with the seven standard predictors and the given blocks.
std::vector<unsigned char> adpcmFile(int samplesPerBlock, uint32_t total, const std::vector<AdpcmBlock>& blocks) {
  static const int coefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  putLe(out, 0, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe(out, 50, 4);
  putLe(out, 2, 2);
  putLe(out, 1, 2);
  putLe(out, 22050, 4);
  putLe(out, 11100, 4);
  putLe(out, 7 + (samplesPerBlock - 1) / 2, 2);
  putLe(out, 4, 2);
  putLe(out, 32, 2);
  putLe(out, samplesPerBlock, 2);
  putLe(out, 7, 2);
  for (auto& c : coefs) {
    putLe(out, uint16_t(c[0]), 2);
    putLe(out, uint16_t(c[1]), 2);
  }
  putTag(out, "fact");
  putLe(out, 4, 4);
  putLe(out, total, 4);
  putTag(out, "data");
  putLe(out, 0, 4);
  for (const AdpcmBlock& b : blocks) {
    out.push_back((unsigned char)b.predictor);
    putLe(out, b.delta, 2);
    putLe(out, uint16_t(b.sample1), 2);
    putLe(out, uint16_t(b.sample2), 2);
    for (size_t k = 0; k < b.codes.size(); k += 2)
      out.push_back((unsigned char)(b.codes[k] << 4 | (k + 1 < b.codes.size() ? b.codes[k + 1] : 0)));
  }
  return out;
}

uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// The sox-made file at `wav` decodes exactly as sox itself decodes it. For
// ADPCM sox renders the last block whole; the file's fact count says where
// the sound ends, and that is where the decoder stops.
void expectSameAsSox(const ScratchDir& dir, const std::string& wav) {
  ASSERT_TRUE(run("sox '" + wav + "' -t raw -e signed -b 16 -L '" + dir.file("oracle.raw") + "'"));
  std::vector<int16_t> expected = readRawS16(dir.file("oracle.raw"));
  std::vector<unsigned char> file = readFile(wav);
  std::vector<int16_t> decoded = decodeBytes(file);
  if (file[20] == 2) {
    size_t fmtSize = file[16];
    ASSERT_EQ(decoded.size(), le32(file, 28 + fmtSize)) << wav;
    size_t samplesPerBlock = file[38] | file[39] << 8;
    ASSERT_GE(expected.size(), decoded.size()) << wav;
    ASSERT_LT(expected.size(), decoded.size() + samplesPerBlock) << wav;
    expected.resize(decoded.size());
  }
  ASSERT_EQ(decoded.size(), expected.size()) << wav;
  for (size_t i = 0; i < expected.size(); i++) ASSERT_EQ(decoded[i], expected[i]) << wav << " sample " << i;
}

}  // namespace

TEST(WAV, FilesMadeBySoxDecodeAsSoxDecodesThem) {
  if (!haveSox()) GTEST_SKIP() << "sox not installed";
  ScratchDir dir;
  struct Case {
    const char* name;
    const char* encoding;
    const char* effect;
  };
  const Case cases[] = {
      {"sine.wav", "-e signed -b 16", "synth 0.3 sine 440"},
      {"noise.wav", "-e signed -b 16", "synth 0.2 whitenoise vol 0.9"},
      {"one.wav", "-e signed -b 16", "synth 1s sine 100"},
      {"sweep-adpcm.wav", "-e ms-adpcm", "synth 0.5 sine 200:6000"},
      {"noise-adpcm.wav", "-e ms-adpcm", "synth 0.3 whitenoise"},
      {"loud-adpcm.wav", "-e ms-adpcm", "synth 0.2 square 300 vol 0.99"},
      {"short-adpcm.wav", "-e ms-adpcm", "synth 1013s sine 1000"},  // one sample past a block
      {"tiny-adpcm.wav", "-e ms-adpcm", "synth 3s sine 1000"},
  };
  for (const Case& c : cases) {
    std::string wav = dir.file(c.name);
    ASSERT_TRUE(run(std::string("sox -r 22050 -n -r 22050 -c 1 ") + c.encoding + " '" + wav + "' " + c.effect)) << c.name;
    expectSameAsSox(dir, wav);
  }
}

TEST(WAV, PcmSizeAndSamplesFollowTheFmtChunk) {
  std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
  EXPECT_EQ(decodeBytes(pcmFile(samples, 16)), samples);
  EXPECT_EQ(decodeBytes(pcmFile(samples, 18)), samples);
  EXPECT_TRUE(decodeBytes(pcmFile({}, 16)).empty());
}

TEST(WAV, AdpcmBlocksDecodeHeaderSamplesThenCodes) {
  // A code of 8 at delta 16 moves the prediction by -128; delta becomes 48.
  // Predictor 0 predicts sample1 itself.
  AdpcmBlock b{0, 16, 1000, 500, {8, 8, 0}};
  std::vector<int16_t> decoded = decodeBytes(adpcmFile(5, 5, {b}));
  std::vector<int16_t> expected = {500, 1000, 1000 - 128, 1000 - 128 - 48 * 8, 1000 - 128 - 48 * 8};
  EXPECT_EQ(decoded, expected);
}

TEST(WAV, AdpcmBlockOf2036SamplesTakes1024Bytes) {
  AdpcmBlock first{2, 16, 7, 9, std::vector<int>(2034, 1)};
  AdpcmBlock second{2, 20, -3, -5, std::vector<int>(2034, 0)};
  std::vector<unsigned char> file = adpcmFile(2036, 4072, {first, second});
  ASSERT_EQ(file.size(), 40 + 50 + 2 * 1024u);
  std::vector<int16_t> decoded = decodeBytes(file);
  ASSERT_EQ(decoded.size(), 4072u);
  EXPECT_EQ(decoded[0], 9);
  EXPECT_EQ(decoded[1], 7);
  EXPECT_EQ(decoded[2], 16);  // predictor 2 predicts 0, plus delta 16 * 1
  EXPECT_EQ(decoded[2036], -5);
  EXPECT_EQ(decoded[2037], -3);
  EXPECT_EQ(decoded[2038], 0);
}

// Code 8 triples the step every time: from 65535, the fifth step times 768
// passes 32 bits and wraps negative as the system's int arithmetic does
// (the sanitizer build traps any overflow), so the step falls to its
// floor of 16 and grows again. Predictor 2 predicts 0.
TEST(WAV, AdpcmStepGrowthWrapsInsteadOfOverflowing) {
  AdpcmBlock b{2, 0xffff, 0, 0, std::vector<int>(60, 8)};
  std::vector<int16_t> decoded = decodeBytes(adpcmFile(62, 62, {b}));
  ASSERT_EQ(decoded.size(), 62u);
  for (size_t i = 2; i < 7; i++) EXPECT_EQ(decoded[i], -32768) << i;
  EXPECT_EQ(decoded[7], -16 * 8);
  EXPECT_EQ(decoded[8], -48 * 8);
}

TEST(WAV, AdpcmStopsAtTheFactCountInsideABlock) {
  AdpcmBlock b{0, 16, 10, 20, {1, 1, 1, 1}};
  EXPECT_EQ(decodeBytes(adpcmFile(6, 3, {b})).size(), 3u);
  EXPECT_EQ(decodeBytes(adpcmFile(6, 1, {b})), std::vector<int16_t>{20});
  EXPECT_TRUE(decodeBytes(adpcmFile(6, 0, {})).empty());
}

TEST(WAV, BadFilesThrowInsteadOfReadingPastTheEntry) {
  std::vector<unsigned char> pcm = pcmFile({1, 2, 3, 4}, 16);
  std::vector<unsigned char> cut(pcm.begin(), pcm.end() - 1);
  std::vector<unsigned char> hugeCount = pcm;
  hugeCount[40 + 3] = 0x7f;
  std::vector<unsigned char> negativeCount = pcm;
  negativeCount[40 + 3] = 0x80;
  AdpcmBlock b{0, 16, 10, 20, {1, 1, 1, 1}};
  std::vector<unsigned char> adpcm = adpcmFile(6, 6, {b});
  std::vector<unsigned char> shortBlock(adpcm.begin(), adpcm.end() - 1);
  std::vector<unsigned char> moreThanData = adpcmFile(6, 7, {b});
  std::vector<unsigned char> hugeFact = adpcmFile(6, 0x7fffffff, {b});
  AdpcmBlock badPredictor{7, 16, 10, 20, {1, 1, 1, 1}};
  AdpcmBlock negativePredictor{0xff, 16, 10, 20, {1, 1, 1, 1}};
  std::vector<unsigned char> zeroPerBlock = adpcmFile(6, 6, {b});
  zeroPerBlock[38] = zeroPerBlock[39] = 0;

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"format tag 3", pcmFile({1}, 16, 3), "Unrecognized WAV format"},
      {"header only", std::vector<unsigned char>(pcm.begin(), pcm.begin() + 18), "Truncated WAV data"},
      {"empty", {}, "Truncated WAV data"},
      {"pcm cut short", cut, "Truncated WAV data"},
      {"pcm count past the data", hugeCount, "Truncated WAV data"},
      {"pcm count of 2^31 or more", negativeCount, "Unrecognized WAV format"},
      {"adpcm block cut short", shortBlock, "Truncated WAV data"},
      {"adpcm fact past the blocks", moreThanData, "Truncated WAV data"},
      {"adpcm fact far past the data", hugeFact, "Truncated WAV data"},
      {"adpcm predictor 7", adpcmFile(6, 6, {badPredictor}), "Unrecognized WAV format"},
      {"adpcm predictor -1", adpcmFile(6, 6, {negativePredictor}), "Unrecognized WAV format"},
      {"adpcm 0 samples per block", zeroPerBlock, "Unrecognized WAV format"},
  };
  for (const Case& c : cases) EXPECT_EQ(messageOfFailure(c.bytes), c.message) << c.name;
}

TEST(WAV, DecodesAnEntryInsideALargerArrayAndAnswersSampleData) {
  std::vector<int16_t> samples = {5, -6, 7};
  std::vector<unsigned char> file = pcmFile(samples, 16);
  std::vector<unsigned char> padded(3 + file.size() + 5, 0xAA);
  std::copy(file.begin(), file.end(), padded.begin() + 3);
  java_lang_Object* decoded = jnew<audio_sample_WAV>()->decodeData(toByteArray(padded), 3, jint(file.size()), 90199);
  ASSERT_EQ(decoded->getClass(), &audio_sample_PCM16SampleData::classRecord);
  jshortArray* out = static_cast<audio_sample_PCM16SampleData*>(decoded)->samples;
  EXPECT_EQ(std::vector<int16_t>(out->begin(), out->end()), samples);
  // An entry that claims more bytes than the array holds.
  EXPECT_THROW(jnew<audio_sample_WAV>()->decodeSamples(toByteArray(file), 1, jint(file.size())), java_lang_RuntimeException*);
}
