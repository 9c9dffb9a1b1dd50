/*
 * Feeds short parameter texts to the level settings and checks what each key becomes: its default
 * when absent, its stored form when given, and an error when a number can't be read. Speeds and
 * freeze times are stored converted, so the expected numbers differ from those in the text. The
 * last test goes through a whole level instead, to see which files the theme and the player's
 * style select.
 */
#include "game/kavrel/LevelSettings.h"

#include <gtest/gtest.h>

#include "platform/Parameters.h"
#include "tests/game/kavrel/CaveFixture.h"
#include "tests/runtime/TestText.h"

using namespace cavetest;

namespace {

// Parses the text as if it were the content of a parameter file, copied byte for byte.
rt_FileParameters* params(const std::string& text) {
  auto* p = jnew<rt_FileParameters>();
  jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
  p->parse(bytes, 0, bytes->length);
  return p;
}

}  // namespace

TEST(LevelSettings, DefaultsAndEveryKey) {
  auto* s = jnew<kavrel_LevelSettings>();
  s->read(params(""));
  EXPECT_EQ(s->theme, nullptr);
  EXPECT_EQ(ascii(s->concepts), "-");
  EXPECT_EQ(s->handTipNdx, 0);
  EXPECT_EQ(s->levelTime, 120);
  EXPECT_EQ(s->levelDiamonds, 0);
  EXPECT_EQ(s->timeBonus, 1);
  EXPECT_EQ(s->diamondScore, 10);
  EXPECT_EQ(s->diamondBonus, 20);
  // The default speed is 1.0, stored as 1.0 * 5242.88 with the fraction cut off.
  EXPECT_EQ(s->amoebaSpeed, 5242);
  EXPECT_EQ(s->amoebaMax, -1);
  EXPECT_FALSE(s->amoebaKillsPlayer || s->amoebaKillsEnemies || s->amoebaClearsWalls || s->amoebaTurnsIntoDiamond ||
               s->amoebaTurnsIntoStone || s->reverseGravity);
  EXPECT_EQ(s->extraTime, 30);
  // Freeze time is kept in steps of 40 ms: 30 seconds are 750 steps. The extra time above stays in
  // seconds.
  EXPECT_EQ(s->freezeTime, 750);

  s->read(params("theme=ice\nconcepts=stone,dig\nhandTipNdx=2\nlevelTime=-1\nlevelDiamonds=12\ntimeBonus=3\n"
                 "diamondScore=15\ndiamondBonus=40\namoebaSpeed=2.5\namoebaMax=80\namoebaKillsPlayer=TRUE\n"
                 "amoebaKillsEnemies=true\namoebaClearsWalls=True\namoebaTurnsIntoDiamond=tRuE\n"
                 "amoebaTurnsIntoStone=yes\nreverseGravity=1\nextraTime=15\nfreezeTime=4\n"));
  EXPECT_EQ(ascii(s->theme), "ice");
  EXPECT_EQ(ascii(s->concepts), "stone,dig");
  EXPECT_EQ(s->handTipNdx, 2);
  EXPECT_EQ(s->levelTime, -1);
  EXPECT_EQ(s->levelDiamonds, 12);
  EXPECT_EQ(s->timeBonus, 3);
  EXPECT_EQ(s->diamondScore, 15);
  EXPECT_EQ(s->diamondBonus, 40);
  // 2.5 * 5242.88 is 13107.2, and the fraction is dropped.
  EXPECT_EQ(s->amoebaSpeed, 13107);
  EXPECT_EQ(s->amoebaMax, 80);
  // The four values are spelt in different cases, and each counts as true.
  EXPECT_TRUE(s->amoebaKillsPlayer && s->amoebaKillsEnemies && s->amoebaClearsWalls && s->amoebaTurnsIntoDiamond);
  EXPECT_FALSE(s->amoebaTurnsIntoStone);  // only the word "true" is true
  EXPECT_FALSE(s->reverseGravity);
  EXPECT_EQ(s->extraTime, 15);
  EXPECT_EQ(s->freezeTime, 100);

  // The same object is read again, so keys missing now must go back to their defaults rather than
  // keep the values from above.
  s->read(params("levelTime=7\n"));  // nothing of the last read stays
  EXPECT_EQ(s->theme, nullptr);
  EXPECT_EQ(s->amoebaSpeed, 5242);
  EXPECT_FALSE(s->amoebaKillsPlayer);
  EXPECT_EQ(s->freezeTime, 750);
}

TEST(LevelSettings, FloatAndSecondsConversions) {
  struct Case {
    const char* speed;
    jint stored;
  } cases[] = {{"1.0", 5242}, {"1", 5242}, {"0.5", 2621}, {"0", 0}, {"0.1", 524}, {"10", 52428}, {"-1", -5242}};
  auto* s = jnew<kavrel_LevelSettings>();
  for (const Case& c : cases) {
    s->read(params(std::string("amoebaSpeed=") + c.speed));
    EXPECT_EQ(s->amoebaSpeed, c.stored) << c.speed;
    // The same product in double precision, as an oracle.
    EXPECT_EQ(c.stored, jint(std::stod(c.speed) * 5242.88)) << c.speed;
  }
  // One second is 25 steps, so 400 seconds make 10000.
  for (jint seconds : {0, 1, 30, 400}) EXPECT_EQ(kavrel_LevelSettings::stepsFromSeconds(seconds), seconds * 1000 / 40);
}

TEST(LevelSettings, BadNumbersAreErrors) {
  auto* s = jnew<kavrel_LevelSettings>();
  // Digits followed by a letter are refused as a whole; the 12 is not taken on its own.
  EXPECT_THROW(s->read(params("levelTime=12s")), java_lang_NumberFormatException*);
  EXPECT_THROW(s->read(params("amoebaSpeed=fast")), java_lang_NumberFormatException*);
}

TEST(LevelSettings, ThemeViewAndStyleChooseTheFiles) {
  auto* info = jnew<kavrel_PlayerInfo>();
  // The style picks the key with the suffix .2 for the graphics. The sounds have no such key, so
  // the plain one is used. Both are looked up under the name of the theme, ice.
  info->style = 2;
  kavrel_Level* level = levelOn(archive({{"a.lev", "theme=ice\nice.themeNdx=3\nice.graphicsFile=ice.gfx\n"
                                                   "ice.graphicsFile.2=ice2.gfx\nice.soundsFile=ice.snd\nmap=#\n"}}),
                                info);
  level->loadLevel("a.lev"_j);
  EXPECT_EQ(level->themeIndex, 3);
  EXPECT_EQ(ascii(level->graphicsFile), "ice2.gfx");
  EXPECT_EQ(ascii(level->soundsFile), "ice.snd");
}
