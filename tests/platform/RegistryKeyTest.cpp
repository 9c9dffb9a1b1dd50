#include "platform/RegistryKey.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "os/Registry.h"
#include "platform/RegistryParameters.h"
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

// The text of the RuntimeException that f throws, or "<none>".
template <class F>
std::string runtimeFailure(F f) {
  try {
    f();
  } catch (java_lang_RuntimeException* e) {
    return ascii(e->message);
  }
  return "<none>";
}

class RegistryKey : public ::testing::Test {
protected:
  TempHome home;
  win32_RegistryKey* program() { return win32_RegistryKey::currentUser->createSubKey("Software\\Pellorin\\Test"_j); }
};

}  // namespace

TEST_F(RegistryKey, RootsAreNamedAndWritable) {
  const struct {
    jint handle;
    win32_RegistryKey* root;
    const char* name;
  } roots[] = {{jint(0x80000000u), win32_RegistryKey::classesRoot, "HKEY_CLASSES_ROOT"},
               {jint(0x80000001u), win32_RegistryKey::currentUser, "HKEY_CURRENT_USER"},
               {jint(0x80000002u), win32_RegistryKey::localMachine, "HKEY_LOCAL_MACHINE"}};
  for (const auto& r : roots) {
    EXPECT_EQ(win32_RegistryKey::getRootKey(r.handle), r.root);
    EXPECT_EQ(ascii(r.root->path), r.name);
    EXPECT_EQ(r.root->flags, 6);
    EXPECT_EQ(r.root->handle, r.handle);
  }
  for (jint other : {jint(0x80000003u), 0, 1}) {
    try {
      win32_RegistryKey::getRootKey(other);
      ADD_FAILURE() << other;
    } catch (java_lang_IllegalArgumentException* e) {
      EXPECT_EQ(ascii(e->message), "hKey = " + std::to_string(other));
    }
  }
}

TEST_F(RegistryKey, CreateOpenAndTypedValues) {
  win32_RegistryKey* key = program();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(ascii(key->path), "HKEY_CURRENT_USER\\Software\\Pellorin\\Test");
  EXPECT_EQ(key->flags, win32_RegistryKey::WRITABLE);

  std::string every;
  for (int c = 1; c < 256; c++) every += char(c);
  EXPECT_EQ(key->setString("text"_j, str(every)), 0);
  EXPECT_EQ(key->flags, win32_RegistryKey::WRITABLE | win32_RegistryKey::WRITTEN);
  EXPECT_EQ(key->setString("number text"_j, "42"_j), 0);
  EXPECT_EQ(key->setString("word"_j, "true"_j), 0);
  EXPECT_EQ(key->setInt("hwnd"_j, -123456), 0);
  // Characters above U+00FF keep their low byte.
  EXPECT_EQ(key->setString("wide"_j, u"\u0141x"_j), 0);

  win32_RegistryKey* reader = win32_RegistryKey::currentUser->openSubKey("Software\\Pellorin\\Test"_j, true);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->flags, 0);
  EXPECT_EQ(ascii(reader->getString("TEXT"_j)), every);
  EXPECT_EQ(reader->getInt("number text"_j, 7), 42);
  EXPECT_EQ(reader->getInt("hwnd"_j, 7), -123456);
  EXPECT_EQ(reader->getInt("missing"_j, 7), 7);
  EXPECT_EQ(ascii(reader->getString("wide"_j)), "\x41x");
  EXPECT_EQ(reader->getString("missing"_j), nullptr);
  EXPECT_THROW(reader->getInt("word"_j, 0), java_lang_NumberFormatException*);

  jintArray* type = jArrayOf<jint>(-1);
  jbyteArray* data = reader->queryValue("word"_j, type);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(type->data[0], win32_RegistryKey::REG_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data->data), size_t(data->length)), std::string("true\0", 5));
  // getString drops the last byte whatever the type: a number gives three.
  EXPECT_EQ(reader->getString("hwnd"_j)->count, 3);
}

TEST_F(RegistryKey, NumbersInEitherByteOrderAndOtherTypes) {
  win32_RegistryKey* key = program();
  const struct {
    uint32_t type;
    std::string data;
    jint expected;
  } cases[] = {
      {os::registry::kTypeDwordBigEndian, std::string("\0\0\1\0", 4), 256},
      {os::registry::kTypeDword, std::string("\0\0\1\0", 4), 65536},
      {os::registry::kTypeDword, std::string("\1\0", 2), -9},
      {os::registry::kTypeBinary, std::string("\1\0\0\0", 4), -9},
      {os::registry::kTypeExpandString, std::string("-17\0", 4), -17},
      {os::registry::kTypeString, std::string("2147483647\0", 11), 2147483647},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(os::registry::setValue(key->handle, "n", c.type, c.data), 0);
    EXPECT_EQ(key->getInt("n"_j, -9), c.expected) << c.type;
  }
  for (const char* text : {"", "+1", " 1", "1x", "2147483648"}) {
    ASSERT_EQ(key->setString("n"_j, str(text)), 0);
    EXPECT_THROW(key->getInt("n"_j, 0), java_lang_NumberFormatException*) << text;
  }
}

TEST_F(RegistryKey, AccessFailures) {
  auto* keyless = jnew<win32_RegistryKey>(0, false);
  EXPECT_EQ(runtimeFailure([&] { keyless->getString("x"_j); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { keyless->getInt("x"_j, 0); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { keyless->queryValue("x"_j, nullptr); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { keyless->openSubKey("x"_j, true); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { keyless->createSubKey("x"_j); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { keyless->checkAccess(false); }), "RegistryNoKey");
  // The setters leave the check to the system and report its result.
  EXPECT_EQ(keyless->setString("x"_j, "1"_j), EBADF);
  EXPECT_EQ(keyless->setInt("x"_j, 1), EBADF);
  EXPECT_EQ(keyless->flags & win32_RegistryKey::WRITTEN, 0);

  ASSERT_NE(program(), nullptr);
  win32_RegistryKey* reader = win32_RegistryKey::currentUser->openSubKey("Software\\Pellorin\\Test"_j, true);
  EXPECT_EQ(runtimeFailure([&] { reader->createSubKey("Sub"_j); }), "RegistryNoWriteAccess");
  EXPECT_EQ(runtimeFailure([&] { reader->checkAccess(true); }), "RegistryNoWriteAccess");
  EXPECT_EQ(runtimeFailure([&] { reader->checkAccess(false); }), "<none>");
  EXPECT_NE(reader->setString("x"_j, "1"_j), 0);
  EXPECT_EQ(reader->flags & win32_RegistryKey::WRITTEN, 0);

  EXPECT_EQ(win32_RegistryKey::currentUser->openSubKey("Software\\Pellorin\\Missing"_j, false), nullptr);
  EXPECT_EQ(win32_RegistryKey::localMachine->openSubKey("Software"_j, true), nullptr);
  EXPECT_EQ(win32_RegistryKey::classesRoot->openSubKey(".html"_j, true), nullptr);
  EXPECT_EQ(win32_RegistryKey::localMachine->createSubKey("Software\\Pellorin"_j), nullptr);
  win32_RegistryKey* sub = program()->createSubKey("Sub\\Deeper"_j);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ascii(sub->path), "HKEY_CURRENT_USER\\Software\\Pellorin\\Test\\Sub\\Deeper");
}

TEST_F(RegistryKey, ToCString) {
  jbyteArray* bytes = win32_RegistryKey::toCString(u"a\u00e9\u0141"_j);
  ASSERT_EQ(bytes->length, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes->data), 4), std::string("a\xe9\x41\0", 4));
  EXPECT_EQ(win32_RegistryKey::toCString(nullptr), nullptr);
}

TEST_F(RegistryKey, ParametersReadAndWriteThePreferences) {
  rt_RegistryParameters* prefs = rt_RegistryParameters::forProgram("Test"_j);
  prefs->setInt("hwnd"_j, 77);
  prefs->setBoolean("FullScreen"_j, false);
  prefs->set("Users"_j, "a,b"_j);
  EXPECT_EQ(fileText(home.config() + "/Pellorin/Test/" + os::registry::kValuesFileName),
            "# Registry values: name=type:data, one a line.\n"
            "hwnd=dword:0000004d\nFullScreen=sz:false\nUsers=sz:a,b\n");

  // A later start sees them.
  rt_RegistryParameters* next = rt_RegistryParameters::forProgram("Test"_j);
  EXPECT_EQ(next->getInt("hwnd"_j), 77);
  EXPECT_EQ(ascii(next->get("fullscreen"_j)), "false");
  EXPECT_EQ(ascii(next->get("missing"_j, "fallback"_j)), "fallback");
  // Words are read as strings only.
  EXPECT_THROW(next->getBoolean("FullScreen"_j, true), java_lang_NumberFormatException*);
  next->set("hwnd"_j, nullptr);
  EXPECT_EQ(prefs->getInt("hwnd"_j, -1), -1);
  next->set("hwnd"_j, nullptr);

  // Deleting through a read-only key fails and deletes nothing.
  auto* readOnly = jnew<rt_RegistryParameters>(
      win32_RegistryKey::currentUser->openSubKey("Software\\Pellorin\\Test"_j, true));
  EXPECT_EQ(runtimeFailure([&] { readOnly->set("Users"_j, nullptr); }), "RegistryNoWriteAccess");
  EXPECT_EQ(ascii(readOnly->get("Users"_j)), "a,b");
  readOnly->set("Users"_j, "ignored"_j);
  EXPECT_EQ(ascii(readOnly->get("Users"_j)), "a,b");
}

TEST_F(RegistryKey, ParametersWithoutAKeyFailEveryRead) {
  auto* prefs = jnew<rt_RegistryParameters>(nullptr);
  EXPECT_EQ(prefs->key->handle, 0);
  EXPECT_FALSE(prefs->isSaved());
  EXPECT_EQ(runtimeFailure([&] { prefs->getInt("hwnd"_j, 0); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { prefs->get("FullScreen"_j); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { prefs->set("hwnd"_j, nullptr); }), "RegistryNoKey");
  EXPECT_EQ(runtimeFailure([&] { prefs->setInt("hwnd"_j, 1); }), "<none>");
  EXPECT_EQ(runtimeFailure([&] { prefs->set("x"_j, "1"_j); }), "<none>");
}

// Preferences that cannot be stored work from memory: the program's start
// reads and writes them like stored ones.
TEST_F(RegistryKey, PreferencesThatCannotBeStoredAreKeptInMemory) {
  // The configuration folder cannot be made: a plain file is in its way.
  writeText(home.root() + "/file", "x");
  ScopedVariable blocked("XDG_CONFIG_HOME", home.root() + "/file/config");
  rt_RegistryParameters* prefs = rt_RegistryParameters::forProgram("Test"_j);
  EXPECT_FALSE(prefs->isSaved());
  EXPECT_EQ(prefs->getInt("hwnd"_j, 7), 7);
  EXPECT_EQ(prefs->get("FullScreen"_j), nullptr);
  prefs->setInt("hwnd"_j, 42);
  prefs->set("FullScreen"_j, "false"_j);
  EXPECT_EQ(prefs->getInt("hwnd"_j, 0), 42);
  EXPECT_EQ(ascii(prefs->get("FullScreen"_j)), "false");
  prefs->set("hwnd"_j, nullptr);
  EXPECT_EQ(prefs->getInt("hwnd"_j, -1), -1);
}

TEST_F(RegistryKey, AReadOnlyConfigurationFolderKeepsItsValuesAndTakesChangesInMemory) {
  rt_RegistryParameters* stored = rt_RegistryParameters::forProgram("Test"_j);
  ASSERT_TRUE(stored->isSaved());
  stored->set("FullScreen"_j, "false"_j);
  std::string dir = os::registry::keyDirectory(stored->key->handle);
  std::string file = dir + "/" + os::registry::kValuesFileName;
  std::string before = fileText(file);
  ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
  if (access(dir.c_str(), W_OK) == 0) {
    chmod(dir.c_str(), 0700);
    GTEST_SKIP() << "running with the right to write anywhere";
  }
  rt_RegistryParameters* prefs = rt_RegistryParameters::forProgram("Test"_j);
  EXPECT_FALSE(prefs->isSaved());
  EXPECT_EQ(ascii(prefs->get("FullScreen"_j)), "false");
  prefs->set("FullScreen"_j, "true"_j);
  prefs->setInt("hwnd"_j, 5);
  EXPECT_EQ(ascii(prefs->get("FullScreen"_j)), "true");
  EXPECT_EQ(prefs->getInt("hwnd"_j, 0), 5);
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(fileText(file), before);
}
