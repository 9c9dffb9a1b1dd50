// Runtime.exec starts programs from an argument vector, never through a
// shell, and reports a program that cannot start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "lib/java/lang/Runtime.h"
#include "tests/lib/java/lang/JavaOracle.h"

namespace {

bool appears(const std::filesystem::path& p) {
  for (int i = 0; i < 500; i++) {
    if (std::filesystem::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "exec-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

TEST(Runtime, ExecSplitsAtWhiteSpaceAndUsesNoShell) {
  TempDir dir;
  std::string a = (dir.path / "a").string(), b = (dir.path / "$HOME;b").string();
  std::string command = "mkdir  \t" + a + "   \r\n" + b + " ";
  java_lang_Runtime::getRuntime()->exec(jStringFromAnsi(command.c_str(), -1));
  EXPECT_TRUE(appears(a));
  EXPECT_TRUE(appears(b));  // the words reached mkdir as they stand
}

TEST(Runtime, ExecOfAMissingProgramThrows) {
  try {
    java_lang_Runtime::getRuntime()->exec("tarnwick-no-such-program --flag"_j);
    ADD_FAILURE() << "no exception";
  } catch (java_io_IOException* e) {
    EXPECT_EQ(oracleText(e->getMessage()), "No such file or directory");
  }
  EXPECT_THROW(java_lang_Runtime::getRuntime()->exec(" \t "_j), java_io_IOException*);
}
