/*
 * Checks the player's counters, tool choice, bonuses and saved record, with a new info object for
 * each test. Most checks go through the accessors; the masking test also reads the raw fields,
 * which hold values XORed with a mask. The record test writes one object with save and feeds the
 * same bytes to read, so both sides have to agree on field order and width.
 */
#include "game/kavrel/PlayerInfo.h"

#include <gtest/gtest.h>

#include "lib/java/io/ByteArrayInputStream.h"
#include "lib/java/io/ByteArrayOutputStream.h"
#include "lib/java/io/DataInputStream.h"
#include "lib/java/io/DataOutputStream.h"
#include "tests/runtime/TestText.h"

using P = kavrel_PlayerInfo;

TEST(PlayerInfo, CountersAreMaskedInMemory) {
  auto* info = jnew<P>();
  for (jint counter = 0; counter < P::counterCount; counter++) {
    info->set(counter, 3);
    EXPECT_EQ(info->get(counter), 3);
    // The raw word must differ from the plain value, and XOR with the mask must bring it back, so
    // code that touches counters directly has to apply the mask itself.
    EXPECT_NE(info->counters->data[counter], 3) << counter;
    EXPECT_EQ(info->counters->data[counter] ^ P::counterMask, 3);
  }
  info->setLevelStart(1234);
  EXPECT_EQ(info->levelStart(), 1234);
  EXPECT_EQ(info->levelStartScoreMasked, 1234 ^ P::secondMask);
  // selectTool takes the hammer only while one is owned, so the counter has to be raised first.
  info->set(P::hammers, 1);
  info->selectTool(P::hammerTool);
  EXPECT_EQ(info->tool(), P::hammerTool);
  EXPECT_EQ(info->selectedTool, P::hammerTool ^ P::secondMask);
  EXPECT_NE(P::counterMask, P::secondMask);
}

// set returns what it stored, which is the value cut to that counter's upper limit. Negative
// values pass unchanged: -3 diamonds stay -3, while 1000 become 999.
TEST(PlayerInfo, ValuesAreCappedAboveAndNotBelow) {
  struct Case {
    jint counter, value, stored;
  } cases[] = {
      {P::lives, 11, 9},          {P::time, 1500, 999},       {P::diamonds, 1000, 999}, {P::score, 2000005, 1999999},
      {P::bombs, 12, 9},          {P::hammers, 10, 9},        {P::boots, 9, 9},         {P::skips, 10, 9},
      {P::levels, 150, 100},      {P::superGems, 7, 5},       {P::doublePoints, 9, 5},  {P::diamonds, -3, -3},
      {P::time, -1, -1},          {P::score, 1999999, 1999999},
  };
  auto* info = jnew<P>();
  for (const Case& c : cases) {
    EXPECT_EQ(info->set(c.counter, c.value), c.stored) << c.counter;
    EXPECT_EQ(info->get(c.counter), c.stored) << c.counter;
  }
  info->set(P::lives, 9);
  EXPECT_EQ(info->increment(P::lives), 9);  // an eleventh life keeps nine
  info->set(P::diamonds, 1);
  info->add(P::diamonds, -2);  // more collected than needed
  EXPECT_EQ(info->get(P::diamonds), -1);
}

TEST(PlayerInfo, ToolsAndUse) {
  auto* info = jnew<P>();
  info->selectTool(P::hammerTool);  // none left: no tool
  EXPECT_EQ(info->tool(), P::noTool);
  info->set(P::boots, 1);
  info->selectTool(P::hand);
  info->cycleTool(false);  // no bombs, no hammers: on to the boot
  EXPECT_EQ(info->tool(), P::bootTool);
  EXPECT_TRUE(info->use(P::boots));  // the last boot, while selected
  EXPECT_EQ(info->tool(), P::noTool);
  EXPECT_FALSE(info->use(P::boots));
  EXPECT_EQ(info->get(P::boots), 0);

  // Boots are at 0 here, so the cycle passes over bootTool. The forward list starts from the
  // noTool left by the last boot and ends on the hand; the backward list starts from that hand,
  // which is why noTool comes first.
  info->set(P::bombs, 2);
  info->set(P::hammers, 1);
  const jint forward[] = {P::hand, P::bombTool, P::hammerTool, P::noTool, P::hand};
  for (jint expected : forward) {
    info->cycleTool(false);
    EXPECT_EQ(info->tool(), expected);
  }
  const jint backward[] = {P::noTool, P::hammerTool, P::bombTool, P::hand, P::noTool};
  for (jint expected : backward) {
    info->cycleTool(true);
    EXPECT_EQ(info->tool(), expected);
  }
}

TEST(PlayerInfo, LevelsGamesAndBonuses) {
  auto* info = jnew<P>();
  info->init();
  EXPECT_EQ(info->get(P::lives), 5);
  EXPECT_EQ(info->get(P::skips), 0);  // not a land episode
  info->set(P::bombs, 3);
  info->set(P::doublePoints, 2);
  info->levelReset(90, 12);
  EXPECT_EQ(info->get(P::time), 90);
  EXPECT_EQ(info->get(P::diamonds), 12);
  EXPECT_EQ(info->get(P::bombs), 0);
  EXPECT_EQ(info->get(P::doublePoints), 0);
  info->set(P::lives, 3);
  info->set(P::score, 500);
  // The bonus pays 3 lives x 1000, adds it to the 500 already scored and uses up the lives. The
  // skips then add 2 x 5000, which gives the 13500 remembered below.
  EXPECT_EQ(info->lifeBonus(1000), 3000);
  EXPECT_EQ(info->get(P::score), 3500);
  EXPECT_EQ(info->get(P::lives), 0);
  info->set(P::skips, 2);
  EXPECT_EQ(info->skipBonus(5000), 10000);
  EXPECT_EQ(info->get(P::skips), 0);
  info->rememberLevelStart();
  EXPECT_EQ(info->levelStart(), 13500);
}

TEST(PlayerInfo, StatisticsRecord) {
  auto* info = jnew<P>();
  info->name = "Ada"_j;
  info->style = 200;
  info->mode = 3;
  info->noTimeLimit = true;
  info->set(P::lives, 0);
  info->set(P::score, 123456);
  info->set(P::skips, 4);
  info->set(P::levels, 100);
  info->set(P::superGems, 2);
  auto* buffer = jnew<java_io_ByteArrayOutputStream>(32);
  info->save(jnew<java_io_DataOutputStream>(buffer), true);
  jbyteArray* bytes = buffer->toByteArray();
  // A two-byte length and the name, the style, lives less one (0 - 1 = 0xFF), the score in four
  // bytes with the high byte first (0x0001E240 = 123456), then skips, levels, super gems, mode and
  // the time limit flag in one byte each.
  const unsigned char expected[] = {0, 3, 'A', 'd', 'a', 200, 0xFF, 0, 1, 0xE2, 0x40, 4, 100, 2, 3, 1};
  ASSERT_EQ(bytes->length, jint(sizeof expected));
  for (jint i = 0; i < bytes->length; i++) EXPECT_EQ(uint8_t(bytes->data[i]), expected[i]) << i;

  for (jboolean withHud : {true, false}) {
    auto* back = jnew<P>();
    back->read(jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(bytes, 0, bytes->length)), withHud);
    EXPECT_EQ(ascii(back->name), "Ada");
    EXPECT_EQ(back->style, 200);
    EXPECT_EQ(back->get(P::lives), -1);  // one less than none: not 255 capped to 9
    EXPECT_EQ(back->get(P::score), 123456);
    EXPECT_EQ(back->get(P::skips), 4);
    EXPECT_EQ(back->get(P::levels), 100);
    EXPECT_EQ(back->get(P::superGems), 2);
    EXPECT_EQ(back->mode, 3);
    EXPECT_TRUE(back->noTimeLimit);
  }
  // Byte 6 holds the lives. It is read as signed, so 0xFF gave -1 above, while 12 is positive and
  // meets the cap of 9.
  bytes->data[6] = 12;  // twelve lives on file
  auto* capped = jnew<P>();
  capped->read(jnew<java_io_DataInputStream>(jnew<java_io_ByteArrayInputStream>(bytes, 0, bytes->length)), false);
  EXPECT_EQ(capped->get(P::lives), 9);
}
