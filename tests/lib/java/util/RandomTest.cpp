// java.util.Random's generator: the same seeds draw the same numbers as in
// Java 17.
#include <gtest/gtest.h>

#include <sstream>

#include "lib/java/util/Random.h"
#include "tests/lib/java/lang/JavaOracle.h"

namespace {

const jlong kSeeds[] = {0, 1, -1, 42, 0x5DEECE66DLL, -9223372036854775807LL - 1, 9223372036854775807LL,
                        123456789012345LL, 1700000000000LL};

// From each seed: next(bits) for bits 1 to 32, then ten doubles.
std::vector<std::string> draws(jlong seed) {
  auto* r = jnew<java_util_Random>(seed);
  std::string ints;
  for (jint bits = 1; bits <= 32; bits++) ints += std::to_string(r->next(bits)) + " ";
  std::string doubles;
  for (int i = 0; i < 10; i++) doubles += std::to_string(std::bit_cast<jlong>(r->nextDouble())) + " ";
  return {ints, doubles};
}

}  // namespace

JAVA_ORACLE_PROGRAM(RandomDraws) {
  std::ostringstream java;
  java << "public class RandomDraws extends java.util.Random {\n"
          " RandomDraws(long seed) { super(seed); }\n"
          " public static void main(String[] a) {\n"
          "  long[] seeds = {";
  for (jlong s : kSeeds) java << s << "L,";
  java << "};\n"
          "  for (long s : seeds) {\n"
          "   RandomDraws r = new RandomDraws(s);\n"
          "   StringBuilder ints = new StringBuilder(), doubles = new StringBuilder();\n"
          "   for (int bits = 1; bits <= 32; bits++) ints.append(r.next(bits)).append(' ');\n"
          "   for (int i = 0; i < 10; i++) doubles.append(Double.doubleToRawLongBits(r.nextDouble())).append(' ');\n"
          "   System.out.println(ints); System.out.println(doubles);\n"
          "  }\n"
          "}}\n";
  return java.str();
}

TEST(Random, SequencesMatchJava) {
  REQUIRE_ORACLE(expected, "RandomDraws");
  std::vector<std::string> actual;
  for (jlong s : kSeeds) {
    for (const std::string& line : draws(s)) actual.push_back(line);
  }
  EXPECT_EQ(actual, *expected);
}

TEST(Random, SeedZeroStartsTheClassicSequence) {
  auto* r = jnew<java_util_Random>(0);
  EXPECT_EQ(r->seed, 0x5DEECE66DLL);
  EXPECT_DOUBLE_EQ(r->nextDouble(), 0.730967787376657);
}
