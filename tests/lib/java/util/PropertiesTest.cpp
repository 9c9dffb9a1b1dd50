#include <gtest/gtest.h>

#include "lib/java/util/Properties.h"
#include "tests/lib/java/lang/JavaOracle.h"

TEST(Properties, LooksUpTheDefaultsChain) {
  auto* base = jnew<java_util_Properties>();
  base->put("a"_j, "base-a"_j);
  base->put("b"_j, "base-b"_j);
  auto* middle = jnew<java_util_Properties>(base);
  middle->put("b"_j, "middle-b"_j);
  auto* top = jnew<java_util_Properties>(middle);
  top->put("c"_j, "top-c"_j);
  EXPECT_EQ(oracleText(top->getProperty("a"_j)), "base-a");
  EXPECT_EQ(oracleText(top->getProperty("b"_j)), "middle-b");
  EXPECT_EQ(oracleText(top->getProperty("c"_j)), "top-c");
  EXPECT_EQ(top->getProperty("d"_j), nullptr);
  EXPECT_EQ(top->size(), 1);
  EXPECT_EQ(java_util_Properties::hexDigit->length, 16);
  EXPECT_EQ(java_util_Properties::hexDigit->data[10], 'A');
}
