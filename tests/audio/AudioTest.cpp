// The mixer against a small floating-point model of what it should play:
// gains as 2^(-a/8), fades and envelopes in double precision. The mixer's
// 16.16 arithmetic may differ from the model by a little per voice.
#include "audio/Audio.h"

#include <cmath>
#include <map>

#include "audio/AudioDevice.h"
#include "audio/sample/PCM16SampleData.h"
#include "tests/audio/AudioTestSupport.h"

namespace {

constexpr int bufferLength = 1024;
constexpr double tolerance = 12;

std::vector<int16_t> tone(int length, int seed) {
  std::vector<int16_t> s(length);
  for (int i = 0; i < length; i++) s[i] = int16_t(std::lround(9000 * std::sin(i * 0.013 * (seed + 1)) + 150 * seed));
  return s;
}

audio_sample_PCM16SampleData* sampleData(const std::vector<int16_t>& s) {
  jshortArray* a = jNewArray<jshort>(jint(s.size()));
  std::copy(s.begin(), s.end(), a->data);
  return jnew<audio_sample_PCM16SampleData>(a);
}

double gainOf(int attenuation) { return attenuation >= 64 ? 0 : std::pow(2.0, -attenuation / 8.0); }

// ---------------------------------------------------------------------------
// The model

struct ModelEffect {
  std::vector<int16_t> samples;
  int flags;
  int attenuation = 0;
  bool playing = false;
  bool looping() const { return (flags & 2) != 0; }
  bool music() const { return flags >= 4; }
};

struct ModelVoice {
  int effect = -1;
  long position = 0;
  int attenuation = 0;
  long started = 0;
};

struct Model {
  std::vector<ModelEffect> effects;
  ModelVoice pool[8];
  std::map<int, int> keptVoice;         // effect -> pool voice (kind 0 and 4)
  std::map<int, ModelVoice> loopingOn;  // kind 2 effects on the looping list
  ModelVoice musicVoice;
  std::vector<std::pair<int, int>> pending;  // queued commands
  long starts = 0;
  int master = 0, effectGroup = 0, musicGroup = 0;
  bool paused = false;
  // Envelope.
  double envGain = 0, envStep = 0, envFactor = 1;
  long ramp = 0, rise = 0;

  void command(int e, int value) {
    if (paused)
      run(e, value);
    else
      pending.push_back({e, value});
  }
  void play(int e, int value) {
    ModelEffect& fx = effects[e];
    if (value >= 64) return stop(e);
    if (fx.looping()) {
      fx.attenuation = value;
      if (fx.playing) return;
      fx.playing = true;
    }
    command(e, value);
  }
  void stop(int e) {
    ModelEffect& fx = effects[e];
    if (fx.flags == 1) return;
    if (fx.looping()) {
      fx.playing = false;
      return;
    }
    command(e, 256);
  }
  void run(int e, int value) {
    ModelEffect& fx = effects[e];
    if (value == 256) {
      auto kept = keptVoice.find(e);
      if (kept != keptVoice.end()) release(kept->second);
      return;
    }
    if (fx.looping() && !fx.playing) return;
    if (fx.flags == 6) {
      musicVoice = ModelVoice{e, 0, 0, 0};
      return;
    }
    if (fx.flags == 2) {
      if (!loopingOn.count(e)) loopingOn[e] = ModelVoice{e, 0, 0, 0};
      loopingOn[e].position = 0;
      return;
    }
    int v = keptVoice.count(e) ? keptVoice[e] : allocate();
    for (auto it = keptVoice.begin(); it != keptVoice.end();)
      it = it->second == v ? keptVoice.erase(it) : std::next(it);
    pool[v].effect = e;
    pool[v].position = 0;
    pool[v].attenuation = value;
    if (pool[v].started == 0) pool[v].started = ++starts;
    if (fx.flags != 1) keptVoice[e] = v;
  }
  int allocate() {
    int oldest = -1;
    for (int v = 0; v < 8; v++) {
      if (pool[v].effect < 0) {
        pool[v].started = ++starts;
        return v;
      }
      if (oldest < 0 || pool[v].started < pool[oldest].started) oldest = v;
    }
    release(oldest);
    pool[oldest].started = ++starts;
    return oldest;
  }
  void release(int v) {
    for (auto it = keptVoice.begin(); it != keptVoice.end();)
      it = it->second == v ? keptVoice.erase(it) : std::next(it);
    pool[v] = ModelVoice{};
  }

  // Renders one voice; false when its sound ended.
  bool render(std::vector<double>& out, ModelVoice& v, int a, bool loop, int count, const double* shape) {
    const std::vector<int16_t>& s = effects[v.effect].samples;
    for (int i = 0; i < count; i++) {
      if (v.position >= long(s.size())) {
        if (!loop || s.empty()) return false;
        v.position = 0;
      }
      out[i] += s[v.position++] * gainOf(a) * (shape ? shape[i] : 1.0);
    }
    if (!loop && v.position >= long(s.size())) return false;
    if (loop && !s.empty()) v.position %= long(s.size());
    return true;
  }

  // One pass; false when nothing was written.
  bool pass(std::vector<double>& out) {
    out.assign(bufferLength, 0.0);
    bool wrote = false;
    if (!paused) {
      for (auto [e, value] : pending) run(e, value);
      pending.clear();
      int eg = master + effectGroup, mg = master + musicGroup;
      for (int v = 0; v < 8; v++) {
        if (pool[v].effect < 0) continue;
        ModelEffect& fx = effects[pool[v].effect];
        int a = (fx.music() ? mg : eg) + pool[v].attenuation;
        bool alive;
        if (a >= 64) {
          pool[v].position += bufferLength;
          alive = pool[v].position < long(fx.samples.size());
        } else {
          wrote = true;
          alive = render(out, pool[v], a, false, bufferLength, nullptr);
        }
        if (!alive) release(v);
      }
      for (auto it = loopingOn.begin(); it != loopingOn.end();) {
        ModelEffect& fx = effects[it->first];
        int g = fx.music() ? mg : eg;
        if (fx.playing) {
          if (g < 64) {
            int a = g + fx.attenuation;
            if (a >= 64) {
              it->second.position = (it->second.position + bufferLength) % long(fx.samples.size());
            } else {
              wrote = true;
              render(out, it->second, a, true, bufferLength, nullptr);
            }
          }
          ++it;
        } else {
          if (g < 64 && g + fx.attenuation < 64) {
            double shape[128];
            for (int i = 0; i < 128; i++) shape[i] = std::pow(2.0, -9.0 * i / 128.0);
            render(out, it->second, g + fx.attenuation, true, 128, shape);
            wrote = true;
          }
          it = loopingOn.erase(it);
        }
      }
      if (mg < 64 && musicVoice.effect >= 0) {
        ModelEffect& fx = effects[musicVoice.effect];
        if (fx.playing) {
          int a = mg + fx.attenuation;
          if (a >= 64) {
            musicVoice.position = (musicVoice.position + bufferLength) % long(fx.samples.size());
          } else {
            wrote = true;
            render(out, musicVoice, a, true, bufferLength, nullptr);
          }
        } else {
          if (mg + fx.attenuation < 64) {
            double shape[128];
            for (int i = 0; i < 128; i++) shape[i] = std::pow(2.0, -9.0 * i / 128.0);
            render(out, musicVoice, mg + fx.attenuation, true, 128, shape);
            wrote = true;
          }
          musicVoice = ModelVoice{};
        }
      }
    }
    applyEnvelope(out);
    return wrote;
  }

  void fadeIn(int rampMs, double level, int riseMs) {
    ramp = rampMs * 22050L / 1000;
    rise = riseMs * 22050L / 1000;
    double target = rise > 0 ? level : 1.0;
    if (ramp > 0) {
      envGain = 0;
      envStep = target / ramp;
    } else {
      envGain = target = std::pow(2.0, -15);
    }
    envFactor = rise > 0 ? std::pow(1.0 / target, 1.0 / rise) : 1.0;
    if (rise == 0) rise = -1;
  }
  void applyEnvelope(std::vector<double>& out) {
    if (rise == 0) return;
    int i = 0;
    for (; i < bufferLength && ramp > 0; i++, ramp--) {
      out[i] *= envGain;
      envGain += envStep;
    }
    if (ramp > 0) return;
    if (rise < 0) {
      rise = 0;
      return;
    }
    for (; i < bufferLength && rise > 0; i++, rise--) {
      out[i] *= envGain;
      envGain *= envFactor;
    }
  }
};

// ---------------------------------------------------------------------------
// Scenarios

enum class Do { Play, Stop, Master, Effects, Music, Pause, Resume, FadeIn, Mix };
struct Step {
  Do what;
  int effect = 0;
  int value = 0;
  double level = 0;
  int rise = 0;
};
struct Sound {
  int length;
  int flags;
};
struct Scenario {
  const char* name;
  std::vector<Sound> sounds;
  std::vector<Step> steps;
};

Step play(int e, int a) { return {Do::Play, e, a}; }
Step stop(int e) { return {Do::Stop, e}; }
Step mixPasses(int n) { return {Do::Mix, 0, n}; }

const Scenario scenarios[] = {
    {"one-shot ends inside a buffer and leaves zeros", {{500, 0}}, {play(0, 0), mixPasses(2)}},
    {"one-shot at an attenuation, replay restarts", {{3000, 0}}, {play(0, 5), mixPasses(1), play(0, 0), mixPasses(3)}},
    {"stop releases a kind-0 voice", {{5000, 0}}, {play(0, 0), mixPasses(1), stop(0), mixPasses(2)}},
    {"kind 1 overlaps and ignores stop", {{3000, 1}}, {play(0, 0), mixPasses(1), play(0, 3), stop(0), mixPasses(3)}},
    {"ninth one-shot steals the oldest voice",
     {{9000, 1}},
     {play(0, 0), mixPasses(1), play(0, 1), play(0, 2), play(0, 3), play(0, 4), play(0, 5), play(0, 6), play(0, 7),
      mixPasses(1), play(0, 8), mixPasses(2)}},
    {"eight kind-0 effects and a ninth",
     {{9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}, {9000, 0}},
     {play(0, 0), play(1, 1), play(2, 2), play(3, 3), play(4, 4), play(5, 5), play(6, 6), play(7, 7), mixPasses(1),
      play(8, 8), mixPasses(1), play(0, 0), mixPasses(2)}},
    {"looping effect changes loudness, then fades out over 128 samples",
     {{700, 2}},
     {play(0, 10), mixPasses(2), play(0, 20), mixPasses(1), play(0, 64), mixPasses(2), play(0, 0), mixPasses(1)}},
    {"stopped looping effect in a silent group leaves without a fade",
     {{700, 2}, {2000, 0}},
     {play(0, 0), mixPasses(1), {Do::Effects, 0, 64}, stop(0), mixPasses(1), {Do::Effects, 0, 0}, play(1, 0),
      mixPasses(2)}},
    {"looping effect in a silent group stays where it is",
     {{1500, 2}},
     {play(0, 0), mixPasses(1), {Do::Effects, 0, 64}, mixPasses(3), {Do::Effects, 0, 4}, mixPasses(2)}},
    {"music loops, pauses at music attenuation 64 and resumes there",
     {{3000, 6}, {1200, 0}},
     {play(0, 0), play(1, 2), mixPasses(2), {Do::Music, 0, 64}, mixPasses(2), {Do::Music, 0, 3}, mixPasses(3)}},
    {"new music replaces the old, stopping fades it out over 128 samples",
     {{3000, 6}, {2500, 6}},
     {play(0, 0), mixPasses(2), play(1, 4), mixPasses(2), stop(1), mixPasses(2)}},
    {"kind-4 one-shot follows the music group",
     {{5000, 4}, {5000, 0}},
     {play(0, 0), play(1, 0), {Do::Music, 0, 12}, {Do::Effects, 0, 3}, mixPasses(2), {Do::Master, 0, 7}, mixPasses(2)}},
    {"master attenuation adds to both groups",
     {{4000, 6}, {4000, 2}},
     {play(0, 0), play(1, 6), {Do::Master, 0, 30}, {Do::Music, 0, 20}, {Do::Effects, 0, 33}, mixPasses(3)}},
    {"pause holds the voices and runs commands at once",
     {{6000, 0}, {6000, 1}},
     {play(0, 0), mixPasses(1), {Do::Pause}, mixPasses(2), play(1, 0), stop(0), {Do::Resume}, mixPasses(2)}},
    {"fade-in ramps linearly and then rises",
     {{4000, 6}},
     {play(0, 0), {Do::FadeIn, 0, 30, 0.33, 40}, mixPasses(4)}},
    {"fade-in from 2^-15 rising over a second",
     {{4000, 6}},
     {play(0, 0), {Do::FadeIn, 0, 0, 0.5, 1000}, mixPasses(25)}},
    {"fade-in ramp without rise", {{4000, 6}}, {play(0, 0), {Do::FadeIn, 0, 1000, 0.5, 0}, mixPasses(24)}},
};

class AudioMixer : public testing::Test {
protected:
  void SetUp() override {
    // A device that never mixes: the test drives the passes itself.
    audio_AudioDevice::currentDevice = jnew<audio_AudioDevice>();
  }
  void TearDown() override { audio_AudioDevice::currentDevice = nullptr; }
};

void runScenario(const Scenario& sc) {
  SCOPED_TRACE(sc.name);
  audio_AudioDevice::currentDevice = jnew<audio_AudioDevice>();
  auto* mixer = jnew<audio_Audio>(nullptr);
  ASSERT_TRUE(mixer->open());
  Model model;
  std::vector<audio_SoundEffect*> effects;
  for (size_t k = 0; k < sc.sounds.size(); k++) {
    std::vector<int16_t> s = tone(sc.sounds[k].length, int(k));
    effects.push_back(mixer->createSoundEffect(sampleData(s), sc.sounds[k].flags, 0));
    model.effects.push_back(ModelEffect{s, sc.sounds[k].flags});
  }
  jintArray* buffer = jNewArray<jint>(bufferLength);
  std::vector<double> expected;
  int passNo = 0;
  for (const Step& st : sc.steps) {
    switch (st.what) {
      case Do::Play:
        effects[st.effect]->play(st.value);
        model.play(st.effect, st.value);
        break;
      case Do::Stop:
        effects[st.effect]->stop();
        model.stop(st.effect);
        break;
      case Do::Master:
        mixer->masterAttenuation = st.value;
        model.master = st.value;
        break;
      case Do::Effects:
        mixer->effectAttenuation = st.value;
        model.effectGroup = st.value;
        break;
      case Do::Music:
        mixer->musicAttenuation = st.value;
        model.musicGroup = st.value;
        break;
      case Do::Pause:
        mixer->setPaused(true);
        model.paused = true;
        for (auto [e, value] : model.pending) model.run(e, value);
        model.pending.clear();
        break;
      case Do::Resume:
        mixer->setPaused(false);
        model.paused = false;
        break;
      case Do::FadeIn:
        mixer->startFadeIn(st.value, st.level, st.rise);
        model.fadeIn(st.value, st.level, st.rise);
        break;
      case Do::Mix:
        for (int n = 0; n < st.value; n++, passNo++) {
          std::fill(buffer->begin(), buffer->end(), 0x5A5A5A);
          bool wrote = mixer->mix(buffer, false);
          bool modelWrote = model.pass(expected);
          ASSERT_EQ(wrote, modelWrote) << "pass " << passNo;
          if (!wrote) continue;
          for (int i = 0; i < bufferLength; i++)
            ASSERT_NEAR(buffer->data[i], expected[i], tolerance) << "pass " << passNo << " slot " << i;
        }
        break;
    }
  }
  mixer->close();
}

}  // namespace

TEST_F(AudioMixer, PlaysAsTheModel) {
  for (const Scenario& sc : scenarios) runScenario(sc);
}

TEST_F(AudioMixer, FadeOutTable) {
  EXPECT_EQ(audio_Audio::fadeOutTable->data[0], 65536);
  EXPECT_EQ(audio_Audio::fadeOutTable->data[127], 134);
}

TEST_F(AudioMixer, CommandRingDropsThe257thCommand) {
  auto* mixer = jnew<audio_Audio>(nullptr);
  ASSERT_TRUE(mixer->open());
  audio_SoundEffect* effect = mixer->createSoundEffect(sampleData(tone(100, 1)), 1, 0);
  for (int i = 0; i < 257; i++) effect->play(i % 64);
  EXPECT_EQ(mixer->commandWrite - mixer->commandRead, 256);
  jintArray* buffer = jNewArray<jint>(bufferLength);
  mixer->mix(buffer, false);
  EXPECT_EQ(mixer->commandWrite, mixer->commandRead);
  // The ring runs on across its wrap.
  for (int i = 0; i < 300; i++) {
    effect->play(0);
    mixer->mix(buffer, false);
  }
  EXPECT_EQ(mixer->commandWrite, 556);
  EXPECT_EQ(mixer->commandRead, 556);
  mixer->close();
}

TEST_F(AudioMixer, ClosedMixerKeepsLoopingEffectsAndDropsOneShots) {
  auto* mixer = jnew<audio_Audio>(nullptr);
  audio_SoundEffect* loop = mixer->createSoundEffect(sampleData(tone(300, 1)), 2, 0);
  audio_SoundEffect* music = mixer->createSoundEffect(sampleData(tone(300, 2)), 6, 0);
  audio_SoundEffect* shot = mixer->createSoundEffect(sampleData(tone(3000, 3)), 0, 0);
  EXPECT_EQ(mixer->createSoundEffect(nullptr, 0, 0), nullptr);
  loop->play(0);
  music->play(0);
  shot->play(0);
  EXPECT_NE(mixer->loopingHead, nullptr);
  EXPECT_EQ(mixer->musicVoice->effect, music);
  EXPECT_EQ(mixer->activeHead, nullptr);
  jintArray* buffer = jNewArray<jint>(bufferLength);
  EXPECT_FALSE(mixer->mix(buffer, false));  // closed: not mixed
  ASSERT_TRUE(mixer->open());
  EXPECT_TRUE(mixer->mix(buffer, false));
  // Closing releases the one-shots, the looping ones stay for the next open.
  shot->play(0);
  mixer->mix(buffer, false);
  EXPECT_NE(mixer->activeHead, nullptr);
  mixer->close();
  EXPECT_EQ(mixer->activeHead, nullptr);
  EXPECT_EQ(shot->voice, nullptr);
  EXPECT_NE(mixer->loopingHead, nullptr);
  EXPECT_EQ(mixer->musicVoice->effect, music);
}

// The device thread may be applying an envelope when the game starts a new
// one: the new envelope waits, whole, for the next pass, and of two set
// between passes the later one is applied.
TEST_F(AudioMixer, FadeInIsTakenUpWholeByTheNextPass) {
  auto* mixer = jnew<audio_Audio>(nullptr);
  ASSERT_TRUE(mixer->open());
  jintArray* buffer = jNewArray<jint>(bufferLength);
  mixer->startFadeIn(1000, 0.5, 0);
  EXPECT_EQ(mixer->riseSamples, 0);  // not yet applied
  mixer->mix(buffer, false);
  EXPECT_EQ(mixer->rampSamples, 22050 - bufferLength);
  EXPECT_EQ(mixer->riseSamples, -1);
  jdouble gain = mixer->envelopeGain;

  mixer->startFadeIn(0, 0.5, 100);
  mixer->startFadeIn(0, 0.25, 200);
  EXPECT_EQ(mixer->rampSamples, 22050 - bufferLength);  // the running ramp is left alone
  EXPECT_EQ(mixer->envelopeGain, gain);
  mixer->mix(buffer, false);
  EXPECT_EQ(mixer->rampSamples, 0);
  EXPECT_EQ(mixer->riseSamples, 4410 - bufferLength);
  EXPECT_DOUBLE_EQ(mixer->envelopeFactor, 1.0 / std::pow(1.0 / 32768.0, 1.0 / 4410));
  EXPECT_EQ(mixer->newEnvelope.load(), nullptr);
  mixer->close();
}

TEST_F(AudioMixer, EmptySamplesPlayAsSilence) {
  auto* mixer = jnew<audio_Audio>(nullptr);
  ASSERT_TRUE(mixer->open());
  audio_sample_PCM16SampleData* empty = sampleData({});
  for (jint flags : {0, 1, 2, 4, 6}) mixer->createSoundEffect(empty, flags, 0)->play(flags == 2 ? 0 : 3);
  jintArray* buffer = jNewArray<jint>(bufferLength);
  for (int pass = 0; pass < 3; pass++) {
    std::fill(buffer->begin(), buffer->end(), 77);
    if (mixer->mix(buffer, false)) {
      for (jint v : *buffer) ASSERT_EQ(v, 0);
    }
  }
  // Silenced groups only skip, which must not divide by the length either.
  mixer->effectAttenuation = 60;
  mixer->musicAttenuation = 10;
  mixer->createSoundEffect(empty, 0, 0)->play(20);
  mixer->createSoundEffect(empty, 4, 0)->play(60);
  mixer->mix(buffer, false);
  EXPECT_EQ(empty->skip(1024, 0, true), 0);
  EXPECT_LT(empty->skip(1024, 0, false), 0);
  mixer->close();
}

TEST(PCM16SampleData, MixAndSkip) {
  audio_sample_PCM16SampleData* s = sampleData({100, -200, 300});
  jintArray* buffer = jArrayOf<jint>(1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(s->mix(buffer, 2, 1, 0, false, false), ~3);  // wrote slots 2 and 3
  EXPECT_EQ(buffer->data[2], -200);
  EXPECT_EQ(buffer->data[3], 300);
  EXPECT_EQ(buffer->data[4], 1);
  EXPECT_EQ(s->mix(buffer, 0, 2, 8, true, true), 0);  // wraps twice; gain 32767
  EXPECT_EQ(buffer->data[0], 1 + ((300 * 32767) >> 16));
  EXPECT_EQ(buffer->data[1], 1 + ((100 * 32767) >> 16));
  EXPECT_EQ(buffer->data[2], -200 + ((-200 * 32767) >> 16));
  EXPECT_EQ(s->skip(4, 1, true), 2);
  EXPECT_EQ(s->skip(1, 1, false), 2);
  EXPECT_EQ(s->skip(2, 1, false), -2);
}
