#include "audio/PlayList.h"

#include <set>

#include "audio/Audio.h"
#include "audio/AudioDevice.h"
#include "audio/sample/PCM16SampleData.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

std::string text(java_lang_String* s) { return s->toAnsi(); }

// An item of n samples, all equal to value.
audio_Audiable* constant(int n, int value) {
  jshortArray* a = jNewArray<jshort>(n);
  for (int i = 0; i < n; i++) a->data[i] = jshort(value);
  return jnew<audio_sample_PCM16SampleData>(a);
}

audio_PlayList* playList(std::vector<audio_Audiable*> items, std::vector<int> written) {
  auto* array = jNewArray<audio_Audiable*>(jint(items.size()));
  for (size_t i = 0; i < items.size(); i++) array->data[i] = items[i];
  jintArray* sequence = jNewArray<jint>(jint(written.size()));
  for (size_t i = 0; i < written.size(); i++) sequence->data[i] = written[i] - 1;
  return jnew<audio_PlayList>(array, sequence);
}

// The runs of equal values in buffer[0 .. end): value and length of each.
std::vector<std::pair<int, int>> runs(jintArray* buffer, int end) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < end; i++) {
    if (out.empty() || out.back().first != buffer->data[i])
      out.push_back({buffer->data[i], 1});
    else
      out.back().second++;
  }
  return out;
}

}  // namespace

TEST(PlayList, ParsesNumberedAndNamedItems) {
  jintArray* sequence = nullptr;
  jStringArray* names =
      audio_PlayList::parseDescription("music/theme, 3,\t.ogg ,, 1, 2, 101, 3, 1, 102"_j, &sequence);
  ASSERT_EQ(names->length, 3);
  EXPECT_EQ(text(names->data[0]), "music/theme1.ogg");
  EXPECT_EQ(text(names->data[2]), "music/theme3.ogg");
  EXPECT_EQ(std::vector<jint>(sequence->begin(), sequence->end()), (std::vector<jint>{0, 1, 100, 2, 0, 101}));

  names = audio_PlayList::parseDescription("music/, 2, -, title.ogg, game.ogg, 1, 2"_j, &sequence);
  ASSERT_EQ(names->length, 2);
  EXPECT_EQ(text(names->data[0]), "music/title.ogg");
  EXPECT_EQ(text(names->data[1]), "music/game.ogg");
  EXPECT_EQ(std::vector<jint>(sequence->begin(), sequence->end()), (std::vector<jint>{0, 1}));

  // Unloading reads only the names: a bad sequence does not matter there.
  names = audio_PlayList::parseDescription("steps/step, 3, .wav, x"_j, nullptr);
  EXPECT_EQ(text(names->data[1]), "steps/step2.wav");
}

TEST(PlayList, BadDescriptionsThrowWhenBuilt) {
  struct Case {
    const char* description;
    const char* failure;
  };
  const Case cases[] = {
      {"x, 2, .wav", "empty sequence"},
      {"x, 2, .wav, 3", "item past the count"},
      {"x, 2, .wav, 103", "item past the count"},
      {"x, 2, .wav, 102", "item past the count"},
      {"x, 2, .wav, 1, -2", "jump before the start"},
      {"x, 2, .wav, 1, -2147483648", "jump before the start"},
      {"x, 2, .wav, 1, -1, -1", "jump to a jump"},
      {"x, 2, .wav, 101, 1, 2", "group without end"},
      {"x, 2, .wav, 101, 102", "empty group"},
      {"x, 2, .wav, 101, 1, 0, 102", "group entry not an item"},
      {"x, 2, .wav, 101, 1, 3, 102", "group entry not an item"},
      {"x, 2, .wav, 101, 1, 2, 102, -2", "jump into a group"},
      {"x, 0, .wav, 1", "no items"},
      {"x, 2, .wav, 1, z", "NumberFormatException"},
      {"x, two, .wav, 1", "NumberFormatException"},
      {"x, 2", "NoSuchElementException"},
      {"x, 2, -, a.wav", "NoSuchElementException"},
  };
  for (const Case& c : cases) {
    std::string failure = "none";
    try {
      jintArray* sequence = nullptr;
      jStringArray* names = audio_PlayList::parseDescription(jStringFromAnsi(c.description, jint(strlen(c.description))), &sequence);
      std::vector<audio_Audiable*> items;
      for (jint i = 0; i < names->length; i++) items.push_back(constant(10, 1));
      auto* array = jNewArray<audio_Audiable*>(names->length);
      std::copy(items.begin(), items.end(), array->data);
      jnew<audio_PlayList>(array, sequence);
    } catch (java_lang_NumberFormatException*) {
      failure = "NumberFormatException";
    } catch (java_util_NoSuchElementException*) {
      failure = "NoSuchElementException";
    } catch (java_lang_IllegalArgumentException* e) {
      failure = text(e->getMessage());
    }
    EXPECT_EQ(failure, std::string(c.failure).find("Exception") != std::string::npos
                           ? std::string(c.failure)
                           : "Bad play list: " + std::string(c.failure))
        << c.description;
  }
  // Jumps that land on an item, a random pick or a group start are fine.
  EXPECT_NO_THROW(playList({constant(1, 1), constant(1, 2)}, {101, 1, 2, 102, -4, 0, -1, 2, -1}));
}

TEST(PlayList, ItemsFollowEachOtherInsideABuffer) {
  jintArray* buffer = jNewArray<jint>(1024);
  audio_PlayList* list = playList({constant(300, 7), constant(200, 9)}, {1, 2});
  jint r = list->mix(buffer, 0, 0, 0, false, false);
  EXPECT_EQ(r, ~499);
  EXPECT_EQ(runs(buffer, 500), (std::vector<std::pair<int, int>>{{7, 300}, {9, 200}}));

  // Looping: 1, 2, then the jump back to 2 for ever.
  list = playList({constant(100, 1), constant(100, 2)}, {1, 2, -1});
  EXPECT_EQ(list->mix(buffer, 0, 0, 0, true, false), 25);  // position in item 2, plus 1
  EXPECT_EQ(runs(buffer, 1024), (std::vector<std::pair<int, int>>{{1, 100}, {2, 924}}));
  list->mix(buffer, 0, 25, 0, true, false);
  EXPECT_EQ(runs(buffer, 1024), (std::vector<std::pair<int, int>>{{2, 1024}}));
}

TEST(PlayList, AnItemEndingAtTheBufferEndStartsTheNextWithTheNextBuffer) {
  jintArray* buffer = jNewArray<jint>(1024);
  audio_PlayList* list = playList({constant(1024, 3), constant(50, 4)}, {1, 2});
  EXPECT_EQ(list->mix(buffer, 0, 0, 0, false, false), 1);
  EXPECT_EQ(runs(buffer, 1024), (std::vector<std::pair<int, int>>{{3, 1024}}));
  std::fill(buffer->begin(), buffer->end(), 0);
  EXPECT_EQ(list->mix(buffer, 0, 1, 0, false, true), ~49);
  EXPECT_EQ(runs(buffer, 51), (std::vector<std::pair<int, int>>{{4, 50}, {0, 1}}));
}

TEST(PlayList, RandomPicksAndGroupsChooseAmongTheirItems) {
  jintArray* buffer = jNewArray<jint>(1024);
  struct Case {
    std::vector<int> sequence;
    std::set<int> allowed;
  };
  const Case cases[] = {{{0}, {1, 2, 3}}, {{101, 1, 3, 102}, {1, 3}}, {{2, 101, 3, 102}, {2, 3}}};
  for (const Case& c : cases) {
    audio_PlayList* list = playList({constant(8, 1), constant(8, 2), constant(8, 3)}, c.sequence);
    std::set<int> seen;
    jint position = 0;
    for (int pass = 0; pass < 20; pass++) {
      position = list->mix(buffer, 0, position, 0, true, false);
      for (auto [value, length] : runs(buffer, 1024)) seen.insert(value);
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(PlayList, DoesNotMoveWhileTheMusicIsSilent) {
  audio_AudioDevice::currentDevice = nullptr;
  auto* mixer = jnew<audio_Audio>(nullptr);
  audio_PlayList* list = playList({constant(700, 5), constant(700, 6)}, {1, 2});
  EXPECT_EQ(list->skip(1024, 42, true), 42);
  audio_SoundEffect* music = mixer->createSoundEffect(list, 6, 0);
  music->play(0);
  jintArray* buffer = jNewArray<jint>(1024);
  // Mixed by hand: the closed mixer skips its pass, so open it on a device
  // that never plays.
  audio_AudioDevice::currentDevice = jnew<audio_AudioDevice>();
  ASSERT_TRUE(mixer->open());
  mixer->mix(buffer, false);
  jint position = mixer->musicVoice->position;
  EXPECT_EQ(position, 1024 - 700 + 1);
  mixer->musicAttenuation = 64;
  for (int i = 0; i < 3; i++) mixer->mix(buffer, false);
  EXPECT_EQ(mixer->musicVoice->position, position);
  mixer->musicAttenuation = 0;
  mixer->mix(buffer, false);
  EXPECT_EQ(runs(buffer, 1024).front(), std::make_pair(6, 700 - position + 1));
  mixer->close();
  audio_AudioDevice::currentDevice = nullptr;
  EXPECT_EQ(mixer->getAudiable(nullptr), nullptr);
}
