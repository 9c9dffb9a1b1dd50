#include "audio/Attenuation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
jint gain(jint i) { return audio_Attenuation::attenuationGains->data[i]; }
}  // namespace

TEST(Attenuation, TableFollowsTheSinglePrecisionStep) {
  ASSERT_EQ(audio_Attenuation::attenuationGains->length, 65);
  EXPECT_EQ(gain(0), 65536);
  EXPECT_EQ(gain(8), 32767);
  EXPECT_EQ(gain(16), 16383);
  EXPECT_EQ(gain(63), 279);
  EXPECT_EQ(gain(64), 0);
  // Every entry is within one of the exact 2^(-i/8) and strictly falling.
  for (jint i = 0; i < 64; i++) {
    EXPECT_NEAR(gain(i), 65536.0 * std::pow(2.0, -i / 8.0), 1.0) << i;
    if (i > 0) {
      EXPECT_LT(gain(i), gain(i - 1)) << i;
    }
  }
}

TEST(Attenuation, GainToAttenuation) {
  struct Case {
    jint gain, attenuation;
  };
  const Case cases[] = {{65536, 0}, {1 << 20, 0}, {65535, 1}, {32768, 8}, {32767, 8}, {279, 63},
                        {278, 64},  {0, 64},      {-5, 64},   {1, 64}};
  for (const Case& c : cases) EXPECT_EQ(audio_Attenuation::gainToAttenuation(c.gain), c.attenuation) << c.gain;
  // The volume dialog's mapping of percentages.
  auto volume = [](jint p) { return audio_Attenuation::gainToAttenuation(p * 65535 / 100 + 1); };
  EXPECT_EQ(volume(100), 0);
  EXPECT_EQ(volume(50), 8);
  EXPECT_EQ(volume(0), 64);
}
