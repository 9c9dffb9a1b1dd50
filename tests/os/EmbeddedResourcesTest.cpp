#include "os/EmbeddedResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

TEST(EmbeddedResources, FoundByNameWithoutRegardToCase) {
  const os::EmbeddedResource* r = os::findEmbeddedResource("Fixture.TXT");
  ASSERT_NE(r, nullptr);
  std::ifstream in(std::string(TEST_DATA_DIR) + "/os/fixtures/embedded.txt", std::ios::binary);
  std::string expected(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r->begin), r->size()), expected);
  EXPECT_EQ(os::findEmbeddedResource("missing.bin"), nullptr);
  const os::EmbeddedResource* second = os::findEmbeddedResource("SECOND.bin");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->size(), expected.size());
}
