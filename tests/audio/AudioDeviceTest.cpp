// The device thread on SDL's headless drivers: "dummy" for the life cycle,
// "disk" to compare what reaches the output with what the mixers produce.
#include "audio/AudioDevice.h"

#include <functional>

#include "audio/Audio.h"
#include "audio/device/Win32WaveOutDevice.h"
#include "audio/sample/PCM16SampleData.h"
#include "os/AudioOut.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ScopedEnv.h"

using namespace audiotest;

namespace {


bool waitFor(const std::function<bool()>& condition, int ms = 3000) {
  for (int t = 0; t < ms; t += 5) {
    if (condition()) return true;
    OsAudioOut::sleepMs(5);
  }
  return condition();
}

std::vector<int16_t> wave(int length, int amplitude, int period) {
  std::vector<int16_t> s(length);
  for (int i = 0; i < length; i++) s[i] = int16_t(((i % period) * 2 * amplitude) / period - amplitude);
  return s;
}

audio_sample_PCM16SampleData* sampleData(const std::vector<int16_t>& s) {
  jshortArray* a = jNewArray<jshort>(jint(s.size()));
  std::copy(s.begin(), s.end(), a->data);
  return jnew<audio_sample_PCM16SampleData>(a);
}

class AudioDevice : public testing::Test {
protected:
  void SetUp() override { audio_AudioDevice::currentDevice = nullptr; }
  void TearDown() override { audio_AudioDevice::currentDevice = nullptr; }
};

}  // namespace

TEST_F(AudioDevice, ThreadLivesFromTheFirstOpenToTheLastClose) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto* first = jnew<audio_Audio>(nullptr);
  auto* second = jnew<audio_Audio>(nullptr);
  audio_SoundEffect* loop = first->createSoundEffect(sampleData(wave(500, 8000, 100)), 2, 0);
  loop->play(0);
  EXPECT_EQ(audio_AudioDevice::currentDevice, nullptr);
  ASSERT_TRUE(first->open());
  audio_AudioDevice* device = audio_AudioDevice::currentDevice;
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(second->open());
  EXPECT_EQ(audio_AudioDevice::currentDevice, device);
  EXPECT_EQ(device->mixers.load(), second);
  // The thread mixes: the looping voice moves on.
  audio_Voice* voice = loop->voice;
  jint start = voice->position;
  EXPECT_TRUE(waitFor([&] { return voice->position != start; }));

  first->close();
  EXPECT_FALSE(device->finished.load());
  EXPECT_EQ(device->mixers.load(), second);
  second->close();
  EXPECT_EQ(audio_AudioDevice::currentDevice, nullptr);
  EXPECT_EQ(audio_AudioDevice::closingDevices, device);

  // Opening again at once makes a new device and thread (the dummy output
  // takes one device at a time, so the closing one is let go first).
  ASSERT_TRUE(first->open());
  EXPECT_TRUE(device->finished.load());
  audio_AudioDevice* again = audio_AudioDevice::currentDevice;
  EXPECT_NE(again, device);
  EXPECT_EQ(audio_AudioDevice::closingDevices, nullptr);  // the finished one is forgotten
  first->close();
  EXPECT_TRUE(waitFor([&] { return again->finished.load(); }, 1000));
}

TEST_F(AudioDevice, NoOutputLeavesTheMixerClosed) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  auto* mixer = jnew<audio_Audio>(nullptr);
  EXPECT_FALSE(mixer->open());
  EXPECT_FALSE(mixer->isOpen());
  EXPECT_EQ(audio_AudioDevice::currentDevice, nullptr);
}

TEST_F(AudioDevice, AfterShutdownMixersOpenOnASilentDevice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto* mixer = jnew<audio_Audio>(nullptr);
  audio_SoundEffect* shot = mixer->createSoundEffect(sampleData(wave(100000, 8000, 100)), 0, 0);
  ASSERT_TRUE(mixer->open());
  audio_AudioDevice* device = audio_AudioDevice::currentDevice;
  shot->play(0);
  EXPECT_TRUE(waitFor([&] { return mixer->activeHead != nullptr; }));
  audio_AudioDevice::shutdown();
  EXPECT_FALSE(mixer->isOpen());
  EXPECT_EQ(mixer->activeHead, nullptr);
  EXPECT_TRUE(waitFor([&] { return device->finished.load(); }, 1000));
  audio_AudioDevice* standBy = audio_AudioDevice::currentDevice;
  ASSERT_NE(standBy, nullptr);
  EXPECT_EQ(standBy->getClass(), &audio_AudioDevice::classRecord);
  ASSERT_TRUE(mixer->open());
  shot->play(0);
  OsAudioOut::sleepMs(50);
  EXPECT_EQ(mixer->commandWrite - mixer->commandRead, 1);  // nothing mixes
  mixer->close();
}

namespace {

// SDL writes whole buffers of silence while the device waits for its
// queue to fill, and again whenever a loaded machine lets the queue run dry;
// the test's music never holds a buffer of zeros, so those are dropped.
std::vector<int16_t> audibleBuffers(const std::vector<int16_t>& played) {
  std::vector<int16_t> audible;
  const size_t sdlBuffer = 1024;
  for (size_t at = 0; at < played.size(); at += sdlBuffer) {
    auto begin = played.begin() + long(at);
    auto end = played.begin() + long(std::min(at + sdlBuffer, played.size()));
    if (std::any_of(begin, end, [](int16_t v) { return v != 0; })) audible.insert(audible.end(), begin, end);
  }
  return audible;
}

}  // namespace

TEST_F(AudioDevice, DiskDriverWritesWhatTheMixersProduce) {
  ScratchDir dir;
  std::string path = dir.file("out.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", path.c_str());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "20");

  // Two mixers: music in one, a looping effect 8 steps down in the other;
  // their sum clips, and is clamped only after both are added.
  std::vector<int16_t> music = wave(1500, 30000, 250);
  std::vector<int16_t> effect = wave(700, 20000, 70);
  auto* musicMixer = jnew<audio_Audio>(nullptr);
  auto* effectMixer = jnew<audio_Audio>(nullptr);
  // Played while closed, both sound from the first pass on.
  musicMixer->createSoundEffect(sampleData(music), 6, 0)->play(0);
  effectMixer->createSoundEffect(sampleData(effect), 2, 0)->play(8);
  ASSERT_TRUE(musicMixer->open());
  ASSERT_TRUE(effectMixer->open());
  audio_AudioDevice* device = audio_AudioDevice::currentDevice;
  const size_t compared = 8192;
  EXPECT_TRUE(waitFor([&] { return audibleBuffers(readRawS16(path)).size() >= compared + 4096; }));
  musicMixer->close();
  effectMixer->close();
  ASSERT_TRUE(waitFor([&] { return device->finished.load(); }, 1000));

  std::vector<int16_t> written = audibleBuffers(readRawS16(path));
  ASSERT_GE(written.size(), compared);
  jint gain = audio_Attenuation::attenuationGains->data[8];
  bool clipped = false;
  for (size_t i = 0; i < compared; i++) {
    int sum = music[i % music.size()] + ((effect[i % effect.size()] * gain) >> 16);
    int expected = std::clamp(sum, -32768, 32767);
    clipped |= expected != sum;
    ASSERT_EQ(written[i], expected) << "sample " << i;
  }
  EXPECT_TRUE(clipped);
}
