// System: properties, environment, clock and the standard streams' make-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "lib/java/io/BufferedInputStream.h"
#include "lib/java/io/BufferedOutputStream.h"
#include "lib/java/io/FileOutputStream.h"
#include "lib/java/lang/System.h"
#include "lib/java/util/Properties.h"
#include "tests/lib/java/lang/JavaOracle.h"

TEST(System, PropertiesOfThisPlatform) {
  struct Expected {
    java_lang_String* key;
    const char* value;
  } fixed[] = {{"java.version"_j, "1.1.8"},   {"java.class.version"_j, "45.3"}, {"java.vendor"_j, "Pellorin"},
               {"java.home"_j, "."},          {"java.class.path"_j, "."},       {"user.home"_j, "."},
               {"user.dir"_j, "."},           {"line.separator"_j, "\r\n"},     {"file.separator"_j, "/"},
               {"path.separator"_j, ":"}};
  for (const Expected& e : fixed) EXPECT_EQ(oracleText(java_lang_System::getProperty(e.key)), e.value);
  EXPECT_NE(java_lang_System::getProperty("java.vendor.url"_j), nullptr);
  EXPECT_EQ(oracleText(java_lang_System::getProperty("os.name"_j)), "Linux");
  EXPECT_GT(java_lang_System::getProperty("os.version"_j)->count, 0);
  EXPECT_GT(java_lang_System::getProperty("os.arch"_j)->count, 0);
  EXPECT_EQ(java_lang_System::getProperty("user.timezone"_j), nullptr);
  EXPECT_EQ(java_lang_System::props->size(), 14);
}

TEST(System, EnvironmentValuesAreReadInFull) {
  std::string longValue(5000, 'v');
  longValue += "end";
  setenv("TARNWICK_TEST_LONG", longValue.c_str(), 1);
  setenv("TARNWICK_TEST_EMPTY", "", 1);
  unsetenv("TARNWICK_TEST_UNSET");
  EXPECT_EQ(oracleText(java_lang_System::getenv("TARNWICK_TEST_LONG"_j)), longValue);
  EXPECT_EQ(java_lang_System::getenv("TARNWICK_TEST_EMPTY"_j), nullptr);
  EXPECT_EQ(java_lang_System::getenv("TARNWICK_TEST_UNSET"_j), nullptr);
  unsetenv("TARNWICK_TEST_LONG");
  unsetenv("TARNWICK_TEST_EMPTY");
}

TEST(System, ClockFollowsTheWallClockAndNeverStepsBack) {
  java_lang_System::resyncClock();
  jlong now = java_lang_System::currentTimeMillis();
  jlong wall = jlong(time(nullptr)) * 1000;
  EXPECT_LT(std::llabs(now - wall), 1000 + 10);
  jlong last = now;
  for (int i = 0; i < 1000; i++) {
    jlong t = java_lang_System::currentTimeMillis();
    ASSERT_GE(t, last);
    last = t;
  }
  usleep(20000);
  EXPECT_GE(java_lang_System::currentTimeMillis() - now, 20);
}

// A stepped clock stands still through real time and moves only as told,
// both clocks together, and a resync does not jump it.
[[noreturn]] void runSteppedClock() {
  jlong wallBefore = java_lang_System::currentTimeMillis();
  jlong ticksBefore = java_lang_System::monotonicMillis();
  java_lang_System::useSteppedClock();
  jlong wall = java_lang_System::currentTimeMillis(), ticks = java_lang_System::monotonicMillis();
  bool continues = wall >= wallBefore && wall - wallBefore < 1000 && ticks - ticksBefore < 1000;
  usleep(30000);
  java_lang_System::resyncClock();
  bool stands = java_lang_System::currentTimeMillis() == wall && java_lang_System::monotonicMillis() == ticks;
  java_lang_System::advanceSteppedClock(40);
  java_lang_System::advanceSteppedClock(-5);
  bool moves = java_lang_System::currentTimeMillis() == wall + 40 && java_lang_System::monotonicMillis() == ticks + 40;
  std::exit(java_lang_System::clockIsStepped() && continues && stands && moves ? 0 : 1);
}

// Never undone, so it runs in a child.
TEST(System, SteppedClockMovesOnlyWhenAdvanced) {
  EXPECT_EXIT(runSteppedClock(), ::testing::ExitedWithCode(0), "");
}

TEST(System, StandardStreamsAreBuffered) {
  auto* in = static_cast<java_io_BufferedInputStream*>(java_lang_System::in);
  EXPECT_EQ(in->getClass(), &java_io_BufferedInputStream::classRecord);
  EXPECT_EQ(in->buf->length, 2048);
  for (java_io_PrintStream* s : {java_lang_System::out, java_lang_System::err}) {
    EXPECT_TRUE(s->autoFlush);
    auto* buffered = static_cast<java_io_BufferedOutputStream*>(s->out);
    ASSERT_EQ(buffered->getClass(), &java_io_BufferedOutputStream::classRecord);
    EXPECT_EQ(buffered->buf->length, 128);
    auto* file = static_cast<java_io_FileOutputStream*>(buffered->out);
    ASSERT_EQ(file->getClass(), &java_io_FileOutputStream::classRecord);
    EXPECT_EQ(file->fd->fd, s == java_lang_System::out ? 1 : 2);
  }
}

TEST(System, ArraycopyMovesOverlappingRanges) {
  jintArray* a = jArrayOf<jint>(1, 2, 3, 4, 5);
  java_lang_System::arraycopy(a, 0, a, 1, 4);
  EXPECT_EQ(std::vector<jint>(a->begin(), a->end()), (std::vector<jint>{1, 1, 2, 3, 4}));
}
