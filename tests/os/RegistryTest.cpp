#include "os/Registry.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/os/XdgTestSupport.h"

using namespace os::registry;
using namespace xdgtest;

namespace {

const char* const kProgramKey = "Software\\Pellorin\\Test Program";

class Registry : public ::testing::Test {
protected:
  TempHome home;

  int created(const char* path = kProgramKey) {
    int key = 0;
    EXPECT_EQ(createKey(kCurrentUser, path, &key), 0);
    return key;
  }
  std::string valuesFile() const { return home.config() + "/Pellorin/Test Program/" + kValuesFileName; }
  std::string query(int key, std::string_view name, uint32_t* type = nullptr) {
    uint32_t t = 0;
    std::string data;
    int result = queryValue(key, name, &t, &data);
    if (type) *type = t;
    return result == 0 ? data : "<" + std::to_string(result) + ">";
  }
};

std::string allBytes() {
  std::string s;
  for (int b = 0; b < 256; b++) s += char(b);
  return s;
}

}  // namespace

TEST_F(Registry, CreatedKeyKeepsTypedValuesInAPrivateFile) {
  int key = created();
  EXPECT_EQ(keyDirectory(key), home.config() + "/Pellorin/Test Program");
  EXPECT_EQ(setValue(key, "FullScreen", kTypeString, std::string("true\0", 5)), 0);
  EXPECT_EQ(setValue(key, "hwnd", kTypeDword, std::string("\x2a\0\0\x80", 4)), 0);
  EXPECT_EQ(setValue(key, "be", kTypeDwordBigEndian, std::string("\0\0\1\0", 4)), 0);
  EXPECT_EQ(setValue(key, "bin", kTypeBinary, std::string("\1\2\xff", 3)), 0);

  EXPECT_EQ(fileText(valuesFile()),
            "# Registry values: name=type:data, one a line.\n"
            "FullScreen=sz:true\n"
            "hwnd=dword:8000002a\n"
            "be=dword_be:00000100\n"
            "bin=hex(3):0102ff\n");
  EXPECT_EQ(modeOf(valuesFile()), 0600u);
  for (const std::string& dir : {home.config(), home.config() + "/Pellorin", keyDirectory(key)})
    EXPECT_EQ(modeOf(dir), 0700u) << dir;

  // Another handle, spelled in another case, sees the same values, and
  // value names match without regard to case.
  int again = 0;
  ASSERT_EQ(openKey(kCurrentUser, "SOFTWARE\\pellorin\\test program", false, &again), 0);
  EXPECT_EQ(keyDirectory(again), keyDirectory(key));
  uint32_t type = 0;
  EXPECT_EQ(query(again, "fullscreen", &type), std::string("true\0", 5));
  EXPECT_EQ(type, kTypeString);
  EXPECT_EQ(query(again, "HWND", &type), std::string("\x2a\0\0\x80", 4));
  EXPECT_EQ(type, kTypeDword);
  EXPECT_EQ(query(again, "be", &type), std::string("\0\0\1\0", 4));
  EXPECT_EQ(type, kTypeDwordBigEndian);
  EXPECT_EQ(query(again, "missing"), "<" + std::to_string(ENOENT) + ">");
}

TEST_F(Registry, ReplacingKeepsTheOrderAndDeletingRemoves) {
  int key = created();
  ASSERT_EQ(setValue(key, "a", kTypeString, std::string("1\0", 2)), 0);
  ASSERT_EQ(setValue(key, "b", kTypeString, std::string("2\0", 2)), 0);
  ASSERT_EQ(setValue(key, "A", kTypeDword, std::string("\7\0\0\0", 4)), 0);
  EXPECT_EQ(fileText(valuesFile()), "# Registry values: name=type:data, one a line.\na=dword:00000007\nb=sz:2\n");
  EXPECT_EQ(deleteValue(key, "B"), 0);
  EXPECT_EQ(deleteValue(key, "b"), ENOENT);
  EXPECT_EQ(fileText(valuesFile()), "# Registry values: name=type:data, one a line.\na=dword:00000007\n");
}

TEST_F(Registry, AnyBytesRoundTripInNamesAndData) {
  int key = created();
  const std::string names[] = {"", allBytes(), "=", "#x", "a=b", "\\", "trailing ", "\\x41"};
  const std::string texts[] = {"", allBytes(), "x=y#z", "\\\\", "ends in blank ", std::string("\0\0", 2), "\\x4"};
  for (const std::string& name : names) {
    for (const std::string& text : texts) {
      std::string data = text + '\0';
      ASSERT_EQ(setValue(key, name, kTypeExpandString, data), 0);
      uint32_t type = 0;
      EXPECT_EQ(query(key, name, &type), data);
      EXPECT_EQ(type, kTypeExpandString);
    }
  }
  // Data that is not text of its type falls back to bytes.
  const struct {
    uint32_t type;
    std::string data;
  } odd[] = {{kTypeString, "no terminator"}, {kTypeString, ""}, {kTypeDword, "\1\2\3"},
             {kTypeDwordBigEndian, "12345"}, {0, ""}, {0xffffffffu, allBytes()}};
  for (const auto& c : odd) {
    ASSERT_EQ(setValue(key, "odd", c.type, c.data), 0);
    uint32_t type = 0;
    EXPECT_EQ(query(key, "odd", &type), c.data);
    EXPECT_EQ(type, c.type);
  }
  // Every line is one line: nothing a value holds can start another.
  std::string text = fileText(valuesFile());
  EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')), 1 + std::size(names) + 1);
}

TEST_F(Registry, MalformedLinesAreIgnoredAndDroppedOnTheNextWrite) {
  int key = created();
  writeText(valuesFile(),
            "good=sz:yes\r\n"
            "no separator\n"
            "=\n"
            "n=sz\n"
            "n=unknown:1\n"
            "n=sz:bad\\escape\n"
            "n=sz:cut\\x4\n"
            "n=dword:123\n"
            "n=dword:1234567g\n"
            "n=hex(3):abc\n"
            "n=hex(3):zz\n"
            "n=hex(x):00\n"
            "n=hex(4294967296):00\n"
            "n=hex():00\n"
            "bad\\q=sz:1\n"
            "# comment=sz:1\n"
            "\n"
            "twice=sz:first\n"
            "TWICE=sz:second\n"
            "last=dword:00000001");
  uint32_t type = 0;
  EXPECT_EQ(query(key, "good"), std::string("yes\0", 2 + 2));
  EXPECT_EQ(query(key, "n"), "<" + std::to_string(ENOENT) + ">");
  EXPECT_EQ(query(key, "# comment"), "<" + std::to_string(ENOENT) + ">");
  EXPECT_EQ(query(key, "twice"), std::string("second\0", 7));
  EXPECT_EQ(query(key, "last", &type), std::string("\1\0\0\0", 4));
  EXPECT_EQ(type, kTypeDword);

  ASSERT_EQ(setValue(key, "new", kTypeString, std::string("1\0", 2)), 0);
  EXPECT_EQ(fileText(valuesFile()),
            "# Registry values: name=type:data, one a line.\n"
            "good=sz:yes\ntwice=sz:second\nlast=dword:00000001\nnew=sz:1\n");
}

TEST_F(Registry, AFailedWriteLeavesTheOldFileWhole) {
  int key = created();
  ASSERT_EQ(setValue(key, "keep", kTypeString, std::string("me\0", 3)), 0);
  std::string before = fileText(valuesFile());
  std::string dir = keyDirectory(key);
  if (geteuid() != 0) {
    // The temporary file cannot be made.
    chmod(dir.c_str(), 0500);
    EXPECT_EQ(setValue(key, "other", kTypeString, std::string("x\0", 2)), EACCES);
    chmod(dir.c_str(), 0700);
    // A file that cannot be read is not replaced by what could be seen.
    chmod(valuesFile().c_str(), 0);
    EXPECT_EQ(setValue(key, "other", kTypeString, std::string("x\0", 2)), EACCES);
    EXPECT_EQ(deleteValue(key, "keep"), EACCES);
    chmod(valuesFile().c_str(), 0600);
    EXPECT_EQ(fileText(valuesFile()), before);
  }
  // Something else in the file's place is left alone.
  std::filesystem::remove(valuesFile());
  std::filesystem::create_directory(valuesFile());
  EXPECT_EQ(setValue(key, "other", kTypeString, std::string("x\0", 2)), EINVAL);
  EXPECT_TRUE(std::filesystem::is_directory(valuesFile()));
  // No temporary file stays behind.
  for (auto& entry : std::filesystem::directory_iterator(dir)) EXPECT_EQ(entry.path().filename(), kValuesFileName);
}

TEST_F(Registry, AccessAndPathFailures) {
  int key = created();
  int readOnly = 0;
  ASSERT_EQ(openKey(kCurrentUser, kProgramKey, false, &readOnly), 0);
  EXPECT_EQ(setValue(readOnly, "x", kTypeString, std::string("1\0", 2)), EACCES);
  EXPECT_EQ(deleteValue(readOnly, "x"), EACCES);
  EXPECT_FALSE(std::filesystem::exists(valuesFile()));

  for (int bad : {0, -1, 1 << 30}) {
    int out = 0;
    std::string data;
    uint32_t type;
    EXPECT_EQ(openKey(bad, "x", false, &out), EBADF);
    EXPECT_EQ(queryValue(bad, "x", &type, &data), EBADF);
    EXPECT_EQ(setValue(bad, "x", kTypeString, std::string("1\0", 2)), EBADF);
    EXPECT_EQ(deleteValue(bad, "x"), EBADF);
  }

  const struct {
    int root;
    const char* path;
    int openResult, createResult;
  } cases[] = {
      {kCurrentUser, "Software\\Pellorin\\Missing", ENOENT, 0},
      {kCurrentUser, "Software\\..\\x", EINVAL, EINVAL},
      {kCurrentUser, "Software\\Pellorin\\.", EINVAL, EINVAL},
      {kCurrentUser, "Software\\a/b", EINVAL, EINVAL},
      {kCurrentUser, "Software\\\\x", EINVAL, EINVAL},
      {kCurrentUser, "\\Software\\x", EINVAL, EINVAL},
      {kCurrentUser, "Software\\x\\", EINVAL, EINVAL},
      {kCurrentUser, "Control Panel", ENOENT, EACCES},
      {kLocalMachine, "Software\\Pellorin", ENOENT, EACCES},
      {kClassesRoot, ".html", ENOENT, EACCES},
  };
  for (const auto& c : cases) {
    int out = 0;
    EXPECT_EQ(openKey(c.root, c.path, false, &out), c.openResult) << c.path;
    EXPECT_EQ(createKey(c.root, c.path, &out), c.createResult) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(home.root() + "/x"));

  // A sub-key opened from a key continues its path; the roots and
  // "Software" hold no values here.
  int child = 0;
  ASSERT_EQ(createKey(key, "Sub", &child), 0);
  EXPECT_EQ(keyDirectory(child), keyDirectory(key) + "/Sub");
  int software = 0;
  ASSERT_EQ(openKey(kCurrentUser, "Software", true, &software), 0);
  EXPECT_EQ(setValue(software, "x", kTypeString, std::string("1\0", 2)), EACCES);
  EXPECT_EQ(setValue(kCurrentUser, "x", kTypeString, std::string("1\0", 2)), EACCES);
  std::string data;
  uint32_t type;
  EXPECT_EQ(queryValue(kLocalMachine, "x", &type, &data), ENOENT);
  EXPECT_EQ(std::filesystem::directory_iterator(home.config()) == std::filesystem::directory_iterator(), false);
  EXPECT_FALSE(std::filesystem::exists(home.config() + "/" + kValuesFileName));
}

TEST_F(Registry, WithoutAConfigurationFolderThereIsNoKey) {
  // A relative XDG_CONFIG_HOME is ignored; HOME is used then.
  ScopedVariable relative("XDG_CONFIG_HOME", "relative");
  int key = created();
  EXPECT_EQ(keyDirectory(key), home.root() + "/home/.config/Pellorin/Test Program");
  ScopedVariable noHome("HOME", "/proc/no-such-home");
  int out = 0;
  EXPECT_NE(createKey(kCurrentUser, kProgramKey, &out), 0);
}

TEST_F(Registry, GarbageFilesNeverBreakReadsOrWrites) {
  int key = created();
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  const char alphabet[] = "ab=:\\x0f#\r\n sz dword_be hex(3)expand_sz";
  for (int round = 0; round < 20; round++) {
    std::string garbage;
    for (int i = 0; i < 400; i++)
      garbage += (next() >> 16) % 4 == 0 ? char(next() >> 16) : alphabet[(next() >> 16) % (sizeof alphabet - 1)];
    writeText(valuesFile(), garbage);
    for (const char* name : {"a", "b", "ab", ""}) query(key, name);
    // A write keeps exactly what could be read, in a file that reads back
    // the same.
    ASSERT_EQ(setValue(key, "marker", kTypeString, std::string("m\0", 2)), 0);
    std::string first = fileText(valuesFile());
    ASSERT_EQ(setValue(key, "marker", kTypeString, std::string("m\0", 2)), 0);
    EXPECT_EQ(fileText(valuesFile()), first);
  }
}
