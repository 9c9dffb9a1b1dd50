#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include "tests/os/XdgTestSupport.h"

using namespace xdgtest;

namespace {

java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.data(), jint(s.size())); }

std::string ascii(java_lang_String* s) {
  if (s == nullptr) return "<null>";
  std::string out;
  for (jint i = 0; i < s->count; i++) out += char(s->chars[i]);
  return out;
}

java_io_File* fileAt(const std::string& path) { return jnew<java_io_File>(str(path)); }

jbyteArray* bytes(const std::string& s) {
  jbyteArray* a = jNewArray<jbyte>(jint(s.size()));
  if (!s.empty()) memcpy(a->data, s.data(), s.size());
  return a;
}

std::string text(jbyteArray* a) {
  return a == nullptr ? "<null>" : std::string(reinterpret_cast<char*>(a->data), size_t(a->length));
}

class DataDir : public ::testing::Test {
protected:
  TempHome home;
  std::string at(const std::string& name) const { return home.root() + "/" + name; }
};

}  // namespace

TEST_F(DataDir, ReadGivesWholeFilesOrNull) {
  std::string content;
  for (int i = 0; i < 70000; i++) content += char(i * 7);
  writeText(at("big.dat"), content);
  writeText(at("empty.dat"), "");
  std::filesystem::create_directory(at("dir.dat"));
  writeText(at("dir.dat/inside"), "x");
  EXPECT_EQ(text(rt_DataDir::read(fileAt(at("big.dat")))), content);
  EXPECT_EQ(rt_DataDir::read(fileAt(at("empty.dat"))), nullptr);
  EXPECT_EQ(rt_DataDir::read(fileAt(at("missing.dat"))), nullptr);
  EXPECT_EQ(rt_DataDir::read(fileAt(at("dir.dat"))), nullptr);
  if (geteuid() != 0) {
    chmod(at("big.dat").c_str(), 0);
    EXPECT_EQ(rt_DataDir::read(fileAt(at("big.dat"))), nullptr);
  }
}

TEST_F(DataDir, WriteReplacesOrLeavesNothing) {
  java_io_File* file = fileAt(at("Users.dat"));
  EXPECT_TRUE(rt_DataDir::write(file, bytes("a longer first version")));
  EXPECT_TRUE(rt_DataDir::write(file, bytes("short")));
  EXPECT_EQ(fileText(at("Users.dat")), "short");
  EXPECT_EQ(modeOf(at("Users.dat")), 0600u);
  EXPECT_TRUE(rt_DataDir::write(file, bytes("")));
  EXPECT_TRUE(std::filesystem::exists(at("Users.dat")));
  EXPECT_EQ(std::filesystem::file_size(at("Users.dat")), 0u);

  // Nothing to write: no file stays.
  EXPECT_FALSE(rt_DataDir::write(file, nullptr));
  EXPECT_FALSE(std::filesystem::exists(at("Users.dat")));
  // A missing directory.
  EXPECT_FALSE(rt_DataDir::write(fileAt(at("no/such.dat")), bytes("x")));
  // A directory of that name: a non-empty one stays, an empty one goes.
  std::filesystem::create_directories(at("full.dat/inside"));
  EXPECT_FALSE(rt_DataDir::write(fileAt(at("full.dat")), bytes("x")));
  EXPECT_TRUE(std::filesystem::is_directory(at("full.dat/inside")));
  std::filesystem::create_directory(at("hollow.dat"));
  EXPECT_FALSE(rt_DataDir::write(fileAt(at("hollow.dat")), bytes("x")));
  EXPECT_FALSE(std::filesystem::exists(at("hollow.dat")));
}

TEST_F(DataDir, RenameReplacesTheTarget) {
  writeText(at("target"), "old");
  EXPECT_TRUE(rt_DataDir::rename(fileAt(at("missing")), fileAt(at("target"))));
  EXPECT_EQ(fileText(at("target")), "old");

  writeText(at("source"), "new");
  EXPECT_TRUE(rt_DataDir::rename(fileAt(at("source")), fileAt(at("target"))));
  EXPECT_EQ(fileText(at("target")), "new");
  EXPECT_FALSE(std::filesystem::exists(at("source")));

  writeText(at("source"), "again");
  std::filesystem::create_directories(at("busy/inside"));
  EXPECT_FALSE(rt_DataDir::rename(fileAt(at("source")), fileAt(at("busy"))));
  EXPECT_EQ(fileText(at("source")), "again");
  std::filesystem::create_directory(at("vacant"));
  EXPECT_TRUE(rt_DataDir::rename(fileAt(at("source")), fileAt(at("vacant"))));
  EXPECT_EQ(fileText(at("vacant")), "again");
}

TEST_F(DataDir, ChoosingTheDirectoryAndNamingFiles) {
  java_io_File* preferred = rt_DataDir::defaultDirectory("Tarnwick - Ossery"_j);
  ASSERT_NE(preferred, nullptr);
  EXPECT_EQ(ascii(preferred->path), home.data() + "/Pellorin/Tarnwick - Ossery");
  rt_DataDir* dir = rt_DataDir::choose(preferred);
  EXPECT_EQ(dir->directory, preferred);
  EXPECT_TRUE(std::filesystem::is_directory(home.data() + "/Pellorin/Tarnwick - Ossery"));
  EXPECT_EQ(modeOf(home.data() + "/Pellorin"), 0700u);
  EXPECT_EQ(ascii(dir->dataFile("Game12"_j)->path), home.data() + "/Pellorin/Tarnwick - Ossery/Game12.dat");
  EXPECT_EQ(ascii(dir->backupFile("Users"_j)->path), home.data() + "/Pellorin/Tarnwick - Ossery/Users.bak");
  EXPECT_EQ(ascii(dir->file("x"_j)->path), home.data() + "/Pellorin/Tarnwick - Ossery/x");
  // An existing directory is used as it is.
  EXPECT_EQ(rt_DataDir::choose(preferred)->directory, preferred);

  // A plain file in the way, or no directory at all: the current directory.
  writeText(at("plain"), "x");
  EXPECT_EQ(ascii(rt_DataDir::choose(fileAt(at("plain")))->directory->path), ".");
  EXPECT_EQ(ascii(rt_DataDir::choose(fileAt(at("plain/below")))->directory->path), ".");
  EXPECT_EQ(ascii(rt_DataDir::choose(nullptr)->directory->path), ".");
  EXPECT_EQ(ascii(rt_DataDir::choose(nullptr)->dataFile("HighScores"_j)->path), "./HighScores.dat");
  ScopedVariable blocked("XDG_DATA_HOME", at("plain/data"));
  EXPECT_EQ(rt_DataDir::defaultDirectory("x"_j), nullptr);
}
