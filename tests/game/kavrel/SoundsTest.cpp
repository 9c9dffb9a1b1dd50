/*
 * Checks when a sound set starts and stops its effects by turning both engine calls into log
 * entries and comparing the log after plays and ticks. soundsFrom() builds a set from the text of
 * a definition file, and taken() hands over the log and empties it, so an expectation sees just
 * the events since the previous call. Time passes only where a test calls tick().
 */
#include "game/kavrel/Sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/sample/PCM16SampleData.h"
#include "game/kavrel/Rnd.h"
#include "platform/ZipResources.h"
#include "tests/platform/ZipBuilder.h"

namespace {

// Counts what the set asks of the engine, per effect.
class RecordingSounds : public kavrel_Sounds {
public:
  void startEffect(audio_SoundEffect* effect) override { log->append(mark(effect, '+')); }
  void stopEffect(audio_SoundEffect* effect) override { log->append(mark(effect, '-')); }

  // "+3 -0" style: '+' a start, '-' a stop, then the slot of the effect.
  java_lang_String* mark(audio_SoundEffect* effect, char what) {
    // Effects are matched by pointer and the first match wins, so an effect shared by two slots
    // would be logged under the lower one.
    for (jint slot = 0; slot < slotCount; slot++)
      if (sounds->data[slot]->effect == effect) {
        std::string text = std::string(1, what) + std::to_string(slot) + " ";
        return jStringFromAnsi(text.c_str(), jint(text.size()));
      }
    return "?"_j;
  }
  std::string taken() {
    java_lang_String* text = log->toString();
    log->setLength(0);
    std::string out;
    for (jint i = 0; i < text->length(); i++) out += char(text->charAt(i));
    return out;
  }

  java_lang_StringBuffer* log = jnew<java_lang_StringBuffer>();
};

// The cast keeps the bit pattern: 0xFF is stored as -1 in the signed array.
jbyteArray* bytesOf(const std::vector<uint8_t>& v) {
  jbyteArray* a = jNewArray<jbyte>(jint(v.size()));
  for (size_t i = 0; i < v.size(); i++) a->data[i] = jbyte(v[i]);
  return a;
}

// A sound file over sounds that are put into the archive's cache decoded.
RecordingSounds* soundsFrom(const std::string& file) {
  auto* archive = jnew<rt_ZipResources>();
  archive->addArchive(bytesOf(buildZip({{"snd/test.txt", file}})), nullptr);
  // The definitions say "stone" while the cache key is "fx/stone". A name that is not listed here
  // has no sample to find.
  for (const char* name : {"fx/stone", "fx/loop", "fx/music", "fx/tune", "fx/d1", "fx/d2", "fx/d3"})
    archive->put(jStringFromAnsi(name, jint(strlen(name))),
                 jnew<audio_sample_PCM16SampleData>(jNewArray<jshort>(100)));
  auto* sounds = jnew<RecordingSounds>();
  sounds->mixer = jnew<audio_Audio>(archive);
  sounds->rnd = jnew<kavrel_Rnd>();
  sounds->load(archive, "snd/test.txt"_j);
  return sounds;
}

// A number, then the sound: 0 plays once, 1 loops until its time runs out, and the negative ones
// here are exclusive. Semicolons separate alternatives, which fill the streak slots in order.
const char* kFile =
    "heavyStopSoft=0,stone\n"
    "amoeba=1,loop\n"
    "background=-1,music\n"
    "completed=-2,tune\n"
    "diamondGet=0,d1;0,d2;0,d3\n";

// A slot follows from the name, not from the place in the file: heavyStopSoft comes first above
// but has slot 8.
constexpr jint kStop = 8, kLoop = 23, kBackground = 0, kCompleted = 4;

TEST(Sounds, OneEventInManyCellsSoundsOnceAndAgainWhenItsBusyTimeEnds) {
  RecordingSounds* s = soundsFrom(kFile);
  for (int stone = 0; stone < 10; stone++) s->sound(kStop)->play(7);
  EXPECT_EQ(s->taken(), "+8 ");
  for (int step = 1; step <= 7; step++) {
    s->tick();
    s->sound(kStop)->play(7);
    // Six steps later it is still busy; seven steps later it sounds again.
    EXPECT_EQ(s->taken(), step == 7 ? "+8 " : "") << step;
  }
}

TEST(Sounds, LoopingSoundsRunWhilePlayedAgainAndStopWhenTheirTimeRunsOut) {
  RecordingSounds* s = soundsFrom(kFile);
  for (int step = 0; step < 30; step++) {
    s->sound(kLoop)->play(7);
    s->tick();
  }
  EXPECT_EQ(s->taken(), "+23 ");
  // The last play was followed by one tick already, so these make seven; the stop comes on the
  // eighth.
  for (int step = 0; step < 6; step++) s->tick();
  EXPECT_EQ(s->taken(), "");
  s->tick();
  EXPECT_EQ(s->taken(), "-23 ");
  EXPECT_FALSE(s->sound(kLoop)->isBusy());
}

TEST(Sounds, ExclusiveSoundsWaitBehindTheNewestAndResume) {
  RecordingSounds* s = soundsFrom(kFile);
  s->sound(kBackground)->playByKind();
  s->sound(kCompleted)->playByKind();
  EXPECT_EQ(s->taken(), "+0 -0 +4 ");
  for (int step = 0; step < 50; step++) s->tick();  // -1 lasts until stopped
  EXPECT_EQ(s->taken(), "");
  s->sound(kCompleted)->stop();
  EXPECT_EQ(s->taken(), "-4 +0 ");
  EXPECT_EQ(s->chainHead, s->sound(kBackground));
  // An older sound played again moves to the head.
  s->sound(kCompleted)->playByKind();
  // The completed sound still waits in the chain after this, so stopAll() has to release it as
  // well as the one being heard.
  s->sound(kBackground)->playByKind();
  EXPECT_EQ(s->taken(), "-0 +4 -4 +0 ");
  s->stopAll();
  EXPECT_EQ(s->chainHead, nullptr);
  EXPECT_FALSE(s->sound(kCompleted)->isBusy());
}

TEST(Sounds, MissingDefinitionsAndSoundsAreSilent) {
  RecordingSounds* s = soundsFrom("diamond=0,nowhere\nwarp=0,\n");
  // One definition names an unknown sound and the other names none; playing such a slot must reach
  // neither engine call.
  for (jint slot = 0; slot < kavrel_Sounds::slotCount; slot++) {
    EXPECT_EQ(s->sound(slot)->effect, nullptr) << slot;
    s->sound(slot)->play(7);
  }
  EXPECT_EQ(s->taken(), "");
  // A missing file leaves everything silent too.
  s->load(s->mixer->resources, "snd/none.txt"_j);
  EXPECT_EQ(s->sound(kStop)->effect, nullptr);
}

TEST(Sounds, StreakSlotsFollowTheDiamondGetDefinitions) {
  RecordingSounds* s = soundsFrom(kFile);
  EXPECT_NE(s->diamondSound(0)->effect, nullptr);
  EXPECT_NE(s->diamondSound(2)->effect, s->diamondSound(1)->effect);
  EXPECT_EQ(s->diamondSound(3)->effect, nullptr);  // only three given
  // Index 20 gives the same slot object as index 7, so a long streak has a sound slot too.
  EXPECT_EQ(s->diamondSound(20), s->diamondSound(7));
  s->diamondSound(2)->play(7);
  EXPECT_EQ(s->taken(), "+55 ");
}

TEST(Sounds, AmbientSoundsRepeatWhileTheirSourcesExist) {
  RecordingSounds* s = soundsFrom("amoebas=0,stone\n");
  kavrel_Sounds_Ambient* ambient = s->ambientAmoebas;
  int plays = 0;
  for (int step = 0; step < 5000; step++) {
    if (step == 10) ambient->setCount(3);
    if (step == 4000) ambient->setCount(0);
    ambient->tick();
    s->tick();
    // A sound that plays once logs no stop, so a log that isn't empty means a start.
    if (!s->taken().empty()) plays++;
  }
  // Every 500 to 1000 steps between step 10 and step 4000.
  EXPECT_GE(plays, 3);
  // The sources exist for 3990 steps: gaps of 1000 give 3 plays and gaps of 500 give 7, with one
  // more allowed for the first. The gaps vary, hence a range.
  EXPECT_LE(plays, 8);
}

}  // namespace
