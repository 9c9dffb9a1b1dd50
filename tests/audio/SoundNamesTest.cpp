// Sound names through a mixer's resource set: decoded samples under "fx/",
// play lists from "*" descriptions, and unloading.
#include "audio/Audio.h"
#include "audio/PlayList.h"
#include "audio/sample/OGG.h"
#include "audio/sample/PCM16SampleData.h"
#include "audio/sample/WAV.h"
#include "platform/Resources.h"
#include "tests/audio/AudioTestSupport.h"

using namespace audiotest;

namespace {

std::vector<unsigned char> pcmWav(std::vector<int16_t> samples) {
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  putLe(out, uint32_t(36 + 2 * samples.size()), 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  for (uint32_t v : {16u, 0x00010001u, 22050u, 44100u, 0x00100002u}) putLe(out, v, 4);
  putTag(out, "data");
  putLe(out, uint32_t(2 * samples.size()), 4);
  for (int16_t s : samples) putLe(out, uint16_t(s), 2);
  return out;
}

java_lang_String* str(const char* s) { return jStringFromAnsi(s, jint(strlen(s))); }

std::string failureOf(audio_Audio* mixer, const char* name) {
  try {
    mixer->getAudiable(str(name));
  } catch (java_lang_RuntimeException* e) {
    return e->getMessage() != nullptr ? e->getMessage()->toAnsi() : "?";
  }
  return "none";
}

}  // namespace

TEST(SoundNames, DecodedSamplesComeFromFxAndAreCached) {
  auto* resources = jnew<test_NamedFiles>();
  resources->add("fx/boom.wav", pcmWav({1, -2, 3}));
  resources->add("fx/notes.txt", {'h', 'i'});
  auto* mixer = jnew<audio_Audio>(resources);
  audio_Audiable* boom = mixer->getAudiable("boom.wav"_j);
  ASSERT_EQ(boom->getClass(), &audio_sample_PCM16SampleData::classRecord);
  jshortArray* samples = static_cast<audio_sample_PCM16SampleData*>(boom)->samples;
  EXPECT_EQ(std::vector<int16_t>(samples->begin(), samples->end()), (std::vector<int16_t>{1, -2, 3}));
  EXPECT_EQ(mixer->getAudiable("BOOM.WAV"_j), boom);
  mixer->unloadAudiable("boom.wav"_j);
  EXPECT_NE(mixer->getAudiable("boom.wav"_j), boom);
  mixer->unloadAudiable(nullptr);
  EXPECT_EQ(mixer->getAudiable(nullptr), nullptr);

  EXPECT_EQ(failureOf(mixer, "missing.wav"), "RNF: fx/missing.wav");
  // A raw entry is no sound: the failed cast names both class codes.
  EXPECT_EQ(failureOf(mixer, "notes.txt"), std::string(rt_Resource::classRecord.name) + "->" +
                                               audio_Audiable::classRecord.name);
}

TEST(SoundNames, PlayListItemsAreResolvedWhenBuiltAndUnloadedByName) {
  auto* resources = jnew<test_NamedFiles>();
  resources->add("fx/steps/step1.wav", pcmWav({11, 11}));
  resources->add("fx/steps/step2.wav", pcmWav({22}));
  auto* mixer = jnew<audio_Audio>(resources);
  audio_Audiable* list = mixer->getAudiable("*steps/step, 2, .wav, 1, 2"_j);
  ASSERT_EQ(list->getClass(), &audio_PlayList::classRecord);
  auto* playList = static_cast<audio_PlayList*>(list);
  ASSERT_EQ(playList->items->length, 2);
  EXPECT_EQ(playList->items->data[0], mixer->getAudiable("steps/step1.wav"_j));
  jintArray* buffer = jNewArray<jint>(8);
  EXPECT_EQ(list->mix(buffer, 0, 0, 0, false, false), ~2);
  EXPECT_EQ(std::vector<jint>(buffer->data, buffer->data + 3), (std::vector<jint>{11, 11, 22}));

  mixer->unloadAudiable("*steps/step, 2, .wav"_j);
  EXPECT_NE(playList->items->data[0], mixer->getAudiable("steps/step1.wav"_j));
  EXPECT_EQ(failureOf(mixer, "*steps/step, 3, .wav, 1"), "RNF: fx/steps/step3.wav");
}

TEST(SoundNames, TheMixerRegistersBothAudioDecoders) {
  auto* resources = jnew<test_NamedFiles>();
  jnew<audio_Audio>(resources);
  ASSERT_NE(resources->decoderFor(90199), nullptr);
  ASSERT_NE(resources->decoderFor(29135), nullptr);
  EXPECT_EQ(resources->decoderFor(90199)->getClass(), &audio_sample_WAV::classRecord);
  EXPECT_EQ(resources->decoderFor(29135)->getClass(), &audio_sample_OGG::classRecord);
}
