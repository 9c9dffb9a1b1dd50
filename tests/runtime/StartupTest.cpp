#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "runtime/Collector.h"
#include "tests/runtime/TestText.h"

// Initialisation order: a base and a subclass, and two classes that
// initialise each other.
namespace {
std::string initLog;
}

class test_InitBase : public java_lang_Object {
  J_CLASS(test_InitBase)
public:
  static void clinit() { initLog += "base;"; }
};
class test_InitZSub : public test_InitBase {
  J_CLASS(test_InitZSub)
public:
  static void clinit() { initLog += "sub;"; }
};
class test_InitPing : public java_lang_Object {
  J_CLASS(test_InitPing)
public:
  static int value;
  static int seenByPong;
  static void clinit();
};
class test_InitPong : public java_lang_Object {
  J_CLASS(test_InitPong)
public:
  static int seenPing;
  static void clinit() {
    jInitClass(&test_InitPing::classRecord);
    seenPing = test_InitPing::value;
    initLog += "pong;";
  }
};
int test_InitPing::value;
int test_InitPing::seenByPong;
int test_InitPong::seenPing;
void test_InitPing::clinit() {
  test_InitPing::value = 1;
  jInitClass(&test_InitPong::classRecord);
  test_InitPing::value = 2;
  initLog += "ping;";
}

J_DEFINE_CLASS(test_InitBase, java_lang_Object, test_InitBase::clinit)
J_DEFINE_CLASS(test_InitZSub, test_InitBase, test_InitZSub::clinit)
J_DEFINE_CLASS(test_InitPing, java_lang_Object, test_InitPing::clinit)
J_DEFINE_CLASS(test_InitPong, java_lang_Object, test_InitPong::clinit)

TEST(Startup, EachInitialiserRunsOnceSuperclassFirst) {
  // The list runs in reverse name order, so Pong and the subclass come
  // first; each initialiser still runs once, the base before its subclass.
  EXPECT_NE(initLog.find("base;sub;"), std::string::npos) << initLog;
  EXPECT_EQ(initLog.find("base;"), initLog.rfind("base;"));
  EXPECT_EQ(initLog.find("ping;"), initLog.rfind("ping;"));
  EXPECT_EQ(initLog.find("pong;"), initLog.rfind("pong;"));
  EXPECT_EQ(test_InitPing::value, 2);
  EXPECT_TRUE(test_InitPong::seenPing == 1 || test_InitPong::seenPing == 2);
  EXPECT_EQ(test_InitBase::classRecord.initialised, 1);
}

TEST(Startup, RecordsAreFoundByCodeAndName) {
  EXPECT_EQ(jFindClassByCode("jlS"), &java_lang_String::classRecord);
  EXPECT_EQ(jFindClassByName("java_lang_StringBuffer"), &java_lang_StringBuffer::classRecord);
  EXPECT_EQ(jFindClassByCode("A44"), jArrayRecordOf<jint>());
}

// The collector's warnings land in the folder the program named, not in the
// current directory (the program's own folder once it has started).
TEST(Startup, CollectorWarningsGoToTheNamedFolder) {
  char folder[] = "/tmp/startup-test-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  jSetCollectorLogFolder(folder);
  GC_get_warn_proc()(const_cast<char*>("GC Warning: test %lu\n"), 42);
  std::string log = std::string(folder) + "/gc.log";
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "GC Warning: test 42\n");
  unlink(log.c_str());
  rmdir(folder);
  jSetCollectorLogFolder(nullptr);
}
