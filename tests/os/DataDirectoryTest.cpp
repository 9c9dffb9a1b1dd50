#include "os/DataDirectory.h"

#include <gtest/gtest.h>

#include "tests/os/XdgTestSupport.h"

using namespace xdgtest;

TEST(DataDirectory, FollowsTheXdgVariablesAndCreatesPrivateFolders) {
  TempHome home;
  EXPECT_EQ(os::userDataFolder(false), home.data());
  EXPECT_FALSE(std::filesystem::exists(home.data()));
  EXPECT_EQ(os::programDataDirectory("Tarnwick - Ossery", true), home.data() + "/Pellorin/Tarnwick - Ossery");
  EXPECT_EQ(modeOf(home.data()), 0700u);
  EXPECT_EQ(os::userConfigFolder(false), home.config());

  // Unset or relative variables fall back to the home directory.
  {
    ScopedVariable relative("XDG_DATA_HOME", "data");
    EXPECT_EQ(os::userDataFolder(true), home.root() + "/home/.local/share");
    EXPECT_EQ(modeOf(home.root() + "/home/.local"), 0700u);
  }
  {
    ScopedVariable empty("XDG_CONFIG_HOME", "");
    EXPECT_EQ(os::userConfigFolder(false), home.root() + "/home/.config");
  }
}

TEST(DataDirectory, MakeDirectories) {
  TempHome home;
  EXPECT_TRUE(os::makeDirectories(home.root() + "/a/b/c"));
  EXPECT_TRUE(os::makeDirectories(home.root() + "/a/b/c"));
  EXPECT_EQ(modeOf(home.root() + "/a/b"), 0700u);
  writeText(home.root() + "/file", "x");
  EXPECT_FALSE(os::makeDirectories(home.root() + "/file"));
  EXPECT_FALSE(os::makeDirectories(home.root() + "/file/below"));
  EXPECT_FALSE(os::makeDirectories(""));
  // A data folder that cannot be made is unknown.
  ScopedVariable blocked("XDG_DATA_HOME", home.root() + "/file/data");
  EXPECT_EQ(os::userDataFolder(true), "");
  EXPECT_EQ(os::programDataDirectory("x", true), "");
}
