#include "lib/util/Rnd.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/lib/util/OracleFixture.h"

namespace {

// Seeded the way java.util.Random(s) seeds itself, for the oracle.
util_Rnd* seeded(jlong s) {
  auto* r = jnew<util_Rnd>();
  r->seed = (s ^ util_Rnd::multiplier) & util_Rnd::mask;
  return r;
}

}  // namespace

// The draws must equal java.util.Random's: a demo recorded with one seed
// replays only if every draw is the same.
TEST(UtilRnd, NextMatchesJava17) {
  std::vector<OracleLine> lines = oracleLines("next");
  ASSERT_GT(lines.size(), 20u) << "run tests/lib/util/fixtures/make-fixtures.sh";
  for (const OracleLine& line : lines) {
    util_Rnd* r = seeded(std::stoll(line.words[1]));
    jint bits = std::stoi(line.words[2]);
    for (size_t i = 3; i < line.words.size(); i++)
      ASSERT_EQ(r->next(bits), jint(std::stoll(line.words[i]))) << line.words[1] << " bits " << bits;
  }
}

TEST(UtilRnd, NextIntOfPowersOfTwoMatchesJava17) {
  std::vector<OracleLine> lines = oracleLines("nextInt");
  ASSERT_GT(lines.size(), 20u);
  for (const OracleLine& line : lines) {
    util_Rnd* r = seeded(std::stoll(line.words[1]));
    jint n = std::stoi(line.words[2]);
    for (size_t i = 3; i < line.words.size(); i++)
      ASSERT_EQ(r->nextInt(n), std::stoi(line.words[i])) << line.words[1] << " n " << n;
  }
}

TEST(UtilRnd, NextIntDrawsOneSixteenBitSample) {
  util_Rnd* a = seeded(99);
  util_Rnd* b = seeded(99);
  for (int i = 0; i < 100; i++) {
    jint sample = b->next(16);
    ASSERT_EQ(a->nextInt(65536), sample);
  }
  // Above 65536 the sample is scaled: (n * b) >> 16.
  util_Rnd* c = seeded(7);
  util_Rnd* d = seeded(7);
  for (int i = 0; i < 100; i++) {
    jlong sample = d->next(16);
    ASSERT_EQ(c->nextInt(1000000), jint((1000000 * sample) >> 16));
    ASSERT_EQ(c->nextInt(2147483647), jint((2147483647LL * d->next(16)) >> 16));
  }
}

TEST(UtilRnd, BoundedDrawsStayInRangeAndRejectTheIncompleteRange) {
  util_Rnd* r = seeded(2024);
  std::set<jint> seen;
  for (int i = 0; i < 3000; i++) {
    ASSERT_EQ(r->nextInt(1), 0);
    ASSERT_EQ(r->nextInt(0), 0);
    jint v = r->nextInt(3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
    jint w = r->nextInt(40000);
    ASSERT_GE(w, 0);
    ASSERT_LT(w, 40000);
  }
  EXPECT_EQ(seen.size(), 3u);

  // For n = 40000 the samples 40000 .. 65535 would give 0 .. 25535 a second
  // chance: they are drawn again. Replay the draws by hand.
  util_Rnd* a = seeded(5);
  util_Rnd* b = seeded(5);
  for (int i = 0; i < 200; i++) {
    jint sample;
    do sample = b->next(16);
    while (sample - sample % 40000 + 40000 > 65536);
    ASSERT_EQ(a->nextInt(40000), sample % 40000);
  }
  EXPECT_EQ(a->seed, b->seed);
}

TEST(UtilRnd, StateIsFortyEightBits) {
  auto* r = jnew<util_Rnd>();
  r->seed = 0;
  r->next(1);
  EXPECT_EQ(r->seed, 0xB);
  r->seed = util_Rnd::mask;
  r->next(32);
  EXPECT_EQ(r->seed, jlong((uint64_t(util_Rnd::mask) * 0x5DEECE66DULL + 0xB) & uint64_t(util_Rnd::mask)));
  EXPECT_EQ(seeded(0)->seed, 0x5DEECE66DLL);
}
