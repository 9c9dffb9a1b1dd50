#include "os/AudioOut.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

private:
  std::string name_, old_;
  bool had_;
};

}  // namespace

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
