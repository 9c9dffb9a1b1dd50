#include "os/AudioOut.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

#include <cstdlib>
#include <string>
#include <vector>


TEST(AudioOut, QueuesOnTheDummyDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  OsAudioOut* out = OsAudioOut::open();
  ASSERT_NE(out, nullptr) << OsAudioOut::lastError();
  std::vector<int16_t> samples(1024, 1234);
  EXPECT_EQ(out->queuedBytes(), 0u);
  ASSERT_TRUE(out->queue(samples.data(), samples.size()));
  ASSERT_TRUE(out->queue(samples.data(), samples.size()));
  // Opened paused: nothing drains before start.
  EXPECT_EQ(out->queuedBytes(), 4096u);
  out->start();
  out->close();
}

TEST(AudioOut, FailureToOpenIsReported) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(OsAudioOut::open(), nullptr);
  EXPECT_NE(std::string(OsAudioOut::lastError()), "");
}
