// Collections while the real device thread mixes. At every pass the thread
// moves the mixer's pool voices between the free and the active list; a
// collection must stop it and scan it, or marking that has read a list head
// misses the voices the thread then links behind it and sweeps them while
// they are still in the mixer.
//
// The pool voices and the music voice never leave their mixer, so none may
// ever be found unreachable: a finalizer on each is the detector.
#include <atomic>
#include <chrono>
#include <cstring>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "os/AudioOut.h"
#include "platform/Resources.h"
#include "runtime/Collector.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/support/ScopedEnv.h"

using namespace audiotest;

namespace {

constexpr int soundsPerLevel = 24;
constexpr int roundsPerLevel = 60;
constexpr int roundsPerCollection = 20;
constexpr int levelDataRows = 200;
constexpr int levelDataColumns = 1000;

std::atomic<int> collectedVoices{0};

void onVoiceCollected(void*, void*) { collectedVoices.fetch_add(1); }

void watchPoolAndMusicVoices(audio_Audio* mixer, GC_finalization_proc proc) {
  for (audio_Voice* v = mixer->freeHead; v != nullptr; v = v->next)
    GC_register_finalizer_no_order(v, proc, nullptr, nullptr, nullptr);
  GC_register_finalizer_no_order(mixer->musicVoice, proc, nullptr, nullptr, nullptr);
}

// A mono 16-bit 22050 Hz WAV of a saw tone.
std::vector<unsigned char> sawWav(int samples, int period) {
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  putLe(out, uint32_t(36 + 2 * samples), 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  for (uint32_t v : {16u, 0x00010001u, 22050u, 44100u, 0x00100002u}) putLe(out, v, 4);
  putTag(out, "data");
  putLe(out, uint32_t(2 * samples), 4);
  for (int i = 0; i < samples; i++) putLe(out, uint16_t(((i % period) * 8000) / period - 4000), 2);
  return out;
}

java_lang_String* soundName(int level, int k) {
  char text[32];
  snprintf(text, sizeof text, "l%d_%d.wav", level, k);
  return jStringFromAnsi(text, jint(strlen(text)));
}

struct Level {
  jArray<audio_SoundEffect*>* effects;
  int number;
};

// The helpers that build a level are kept out of line, so that the test's
// own frame holds no stray reference to the level's data: reachable only
// through the mixer's resource set, it is marked after the mixer's list
// heads are read and before the voices behind them are reached, which is
// when a thread the collector does not stop gets to move the links.
__attribute__((noinline)) void storeLevelFiles(test_NamedFiles* sounds, int level) {
  sounds->names = jNewArray<java_lang_String*>(soundsPerLevel);
  sounds->files = jNewArray<jbyteArray*>(soundsPerLevel);
  for (int k = 0; k < soundsPerLevel; k++) {
    sounds->names->data[k] = jnew<java_lang_StringBuffer>()->append("fx/"_j)->append(soundName(level, k))->toString();
    sounds->files->data[k] = toByteArray(sawWav(300 + 97 * ((k * 7 + level) % 23), 40 + k));
  }
}

// What else a level decodes, as far as the collector sees it: many small
// objects.
__attribute__((noinline)) jObjectArray* levelData() {
  jObjectArray* grid = jNewArray<java_lang_Object*>(levelDataRows);
  for (int r = 0; r < levelDataRows; r++) {
    jObjectArray* row = jNewArray<java_lang_Object*>(levelDataColumns);
    for (int c = 0; c < levelDataColumns; c++) row->data[c] = jNewArray<java_lang_Object*>(2);
    grid->data[r] = row;
  }
  return grid;
}

__attribute__((noinline)) Level loadLevel(audio_Audio* mixer, int number) {
  storeLevelFiles(static_cast<test_NamedFiles*>(mixer->resources), number);
  mixer->resources->put("level/data"_j, levelData());
  Level level{jNewArray<audio_SoundEffect*>(soundsPerLevel), number};
  for (int k = 0; k < soundsPerLevel; k++) {
    // Kinds 0 and 1 take pool voices; every fourth sound loops on a voice
    // of its own.
    jint flags = k % 4 == 3 ? audio_SoundEffect::looping : k % 2;
    level.effects->data[k] = mixer->createSoundEffect(mixer->getAudiable(soundName(number, k)), flags, k % 5);
  }
  return level;
}

__attribute__((noinline)) void unloadLevel(audio_Audio* mixer, const Level& level) {
  for (int k = 0; k < soundsPerLevel; k++) {
    level.effects->data[k]->stop();
    mixer->unloadAudiable(soundName(level.number, k));
  }
}

void playRound(const Level& level, int round) {
  for (int i = 0; i < 3; i++) {
    audio_SoundEffect* effect = level.effects->data[(round * 5 + i * 11) % soundsPerLevel];
    if (effect->isLooping() && round % 3 == 0)
      effect->stop();
    else
      effect->play(jint((round + i) % 9));
  }
}

}  // namespace

TEST(DeviceCollection, CollectionsWhileTheDeviceMixesLoseNoVoice) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  audio_AudioDevice::currentDevice = nullptr;
  auto* mixer = jnew<audio_Audio>(jnew<test_NamedFiles>());
  collectedVoices = 0;
  watchPoolAndMusicVoices(mixer, onVoiceCollected);
  ASSERT_TRUE(mixer->open());

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  Level level{nullptr, 0};
  int collections = 0;
  for (int round = 0; std::chrono::steady_clock::now() < deadline && collectedVoices == 0; round++) {
    if (round % roundsPerLevel == 0) {
      if (level.effects != nullptr) unloadLevel(mixer, level);
      level = loadLevel(mixer, round / roundsPerLevel);
    }
    playRound(level, round);
    if (round % roundsPerCollection == 0) {
      GC_gcollect();
      GC_invoke_finalizers();
      collections++;
    }
    OsAudioOut::sleepMs(1);
  }
  mixer->close();
  EXPECT_EQ(collectedVoices, 0) << "pool voices swept while linked into the mixer, at collection " << collections;
  EXPECT_GE(collections, 5);
  watchPoolAndMusicVoices(mixer, nullptr);
  audio_AudioDevice::currentDevice = nullptr;
}
