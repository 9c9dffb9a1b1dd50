#include <gc.h>
#include <limits.h>
#include <regex.h>
#include <time.h>

#include <string>

#include "lib/java/awt/Dimension.h"
#include "lib/java/net/URL.h"
#include "os/EmbeddedResources.h"
#include "platform/Parameters.h"
#include "tests/platform/LoaderTestApp.h"

namespace {

// A whole line against an extended POSIX pattern (std::regex draws a
// warning from the library's own header under the sanitizer builds).
bool matchesWhole(const std::string& line, const char* pattern) {
  regex_t compiled;
  if (regcomp(&compiled, (std::string("^(") + pattern + ")$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  bool matched = regexec(&compiled, line.c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matched;
}

// Runs the body with the scratch folder as the current directory.
template <class Body>
void inFolder(const ScratchFolder& folder, Body body) {
  char previous[PATH_MAX];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.path.c_str()), 0);
  body();
  ASSERT_EQ(chdir(previous), 0);
}

test_LoaderApp* namedApp() {
  auto* app = jnew<test_LoaderApp>();
  app->programName = "Tarnwick - Ossery"_j;
  return app;
}

std::vector<std::string> crashReport(java_lang_Throwable* error, java_lang_String* context,
                                     bool* written = nullptr) {
  ScratchFolder folder;
  std::vector<std::string> lines;
  inFolder(folder, [&] {
    namedApp()->reportError(error, context);
    if (written) *written = access("errorlog.txt", F_OK) == 0;
    lines = crlfLines(readWholeFile(folder.file("errorlog.txt")));
  });
  return lines;
}

void expectReportHeader(const std::vector<std::string>& lines) {
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "An error has occured.");
  EXPECT_EQ(lines[1],
            std::string("Please e-mail the information below to ") + rt_loader_LoaderApp::supportAddress);
  EXPECT_EQ(lines[2], std::string(59, '-'));
  EXPECT_EQ(lines[3], "Program: Tarnwick - Ossery r100512-wmr");
  EXPECT_EQ(lines[4].rfind("Date: ", 0), 0u) << lines[4];
}

void expectReportFooter(const std::vector<std::string>& lines, size_t from) {
  ASSERT_EQ(lines.size(), from + 3);
  EXPECT_NE(lines[from].find(" / "), std::string::npos) << lines[from];
  EXPECT_EQ(lines[from + 1].rfind("Java 1.1.8 / ", 0), 0u) << lines[from + 1];
  EXPECT_TRUE(matchesWhole(lines[from + 2], "[0-9]+ / [0-9]+")) << lines[from + 2];
}

}  // namespace

TEST(LoaderCrashReport, ContextAndErrorShareALineAndTheTraceFollows) {
  auto lines = crashReport(jnew<java_lang_RuntimeException>("boom"_j), "paint"_j);
  expectReportHeader(lines);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_TRUE(matchesWhole(lines[5], "paint: C[0-9]+: boom")) << lines[5];
  EXPECT_EQ(lines[6], "Stacktrace_not_available");
  expectReportFooter(lines, 7);
}

TEST(LoaderCrashReport, ContextAloneStandsOnItsLine) {
  auto lines = crashReport(nullptr, "tick"_j);
  expectReportHeader(lines);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[5], "tick");
  expectReportFooter(lines, 6);
}

TEST(LoaderCrashReport, ErrorWithoutContextIsItsTrace) {
  auto lines = crashReport(jnew<java_lang_IllegalArgumentException>("bad"_j), nullptr);
  expectReportHeader(lines);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_TRUE(matchesWhole(lines[5], "C[0-9]+: bad")) << lines[5];
  EXPECT_EQ(lines[6], "Stacktrace_not_available");
  expectReportFooter(lines, 7);
}

TEST(LoaderCrashReport, ThreadDeathIsNotReported) {
  bool written = true;
  crashReport(jnew<java_lang_ThreadDeath>(), "run"_j, &written);
  EXPECT_FALSE(written);
}

TEST(LoaderCrashReport, ReplacesAnOlderLog) {
  ScratchFolder folder;
  std::ofstream(folder.file("errorlog.txt")) << std::string(5000, '~');
  inFolder(folder, [&] { namedApp()->reportError(nullptr, "event"_j); });
  std::string text = readWholeFile(folder.file("errorlog.txt"));
  EXPECT_EQ(text.find('~'), std::string::npos);
  EXPECT_EQ(text.rfind("An error has occured.\r\n", 0), 0u);
}

TEST(LoaderCrashReport, ALogThatCannotBeCreatedThrows) {
  ScratchFolder folder;
  // A directory in the log's place makes the file impossible to create,
  // even for root.
  ASSERT_EQ(mkdir(folder.file("errorlog.txt").c_str(), 0700), 0);
  inFolder(folder, [&] {
    EXPECT_THROW(namedApp()->reportError(nullptr, "paint"_j), java_io_IOException*);
  });
}

namespace {

std::vector<int> hookCalls;
void firstHook() { hookCalls.push_back(1); }
void throwingHook() {
  hookCalls.push_back(2);
  jThrow(jnew<java_lang_RuntimeException>("audio gone"_j));
}
void lastHook() { hookCalls.push_back(3); }

}  // namespace

TEST(LoaderExit, HooksRunOnceNewestFirstAndThrowablesAreIgnored) {
  hookCalls.clear();
  rt_loader_LoaderApp::addExitHook(firstHook);
  rt_loader_LoaderApp::addExitHook(throwingHook);
  rt_loader_LoaderApp::addExitHook(lastHook);
  rt_loader_LoaderApp::addExitHook(nullptr);
  rt_loader_LoaderApp::runExitHooks();
  rt_loader_LoaderApp::runExitHooks();
  EXPECT_EQ(hookCalls, (std::vector<int>{3, 2, 1}));
}

TEST(LoaderTiming, SplashRemainingIsZeroWhenTheEndLiesTooFarAhead) {
  auto* app = namedApp();
  jint now = rt_loader_LoaderApp::currentTimeMillis();
  app->productSplashTime = 3000;
  app->splashEnd = now + 1000;
  EXPECT_GT(app->getSplashRemaining(), 900);
  EXPECT_LE(app->getSplashRemaining(), 1000);
  app->splashEnd = now + 5000;  // a clock jump
  EXPECT_EQ(app->getSplashRemaining(), 0);
  app->splashEnd = now - 500;
  EXPECT_LT(app->getSplashRemaining(), -400);
}

TEST(LoaderTiming, SleepUntilWaitsForNearDeadlinesOnly) {
  auto* app = namedApp();
  jint start = rt_loader_LoaderApp::currentTimeMillis();
  app->sleepUntil(start + 150, 1000);
  jint waited = rt_loader_LoaderApp::currentTimeMillis() - start;
  EXPECT_GE(waited, 150);
  EXPECT_LT(waited, 600);

  start = rt_loader_LoaderApp::currentTimeMillis();
  app->sleepUntil(start + 5000, 1000);  // further away than the longest wait
  app->sleepUntil(start - 10, 1000);    // already past
  EXPECT_LT(rt_loader_LoaderApp::currentTimeMillis() - start, 100);
}

TEST(LoaderPeer, SmallServices) {
  auto* app = namedApp();
  rt_loader_LoaderPeer* peer = jCastToInterface<rt_loader_LoaderPeer>(app);
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(jObjectOf(peer), static_cast<java_lang_Object*>(app));
  EXPECT_TRUE(peer->isActive());
  java_awt_Dimension* size = peer->getSize();
  EXPECT_EQ(size->width, 800);
  EXPECT_EQ(size->height, 600);
  EXPECT_NE(peer->getSize(), size);
  rt_Parameters* parameters = peer->getParameters();
  ASSERT_TRUE(jInstanceOf(parameters, &rt_FileParameters::classRecord));
  EXPECT_EQ(parameters->get("anything"_j), nullptr);
  EXPECT_EQ(ansi(peer->makeURL("http://example.org/a/b.html"_j)->toString()),
            "http://example.org/a/b.html");
  EXPECT_THROW(peer->makeURL("no scheme"_j), java_net_MalformedURLException*);
}

TEST(LoaderResources, BuiltInResourcesAreCopiedIntoNewArrays) {
  const os::EmbeddedResource* archive = os::findEmbeddedResource("dl.bin");
  ASSERT_NE(archive, nullptr);
  jbyteArray* first = rt_loader_LoaderApp::loadBinResource("DL.BIN"_j);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(size_t(first->length), archive->size());
  EXPECT_EQ(memcmp(first->data, archive->begin, archive->size()), 0);
  jbyteArray* second = rt_loader_LoaderApp::loadBinResource("dl.bin"_j);
  EXPECT_NE(first, second);  // unscrambling one copy in place leaves the others
  EXPECT_EQ(rt_loader_LoaderApp::loadBinResource("missing.bin"_j), nullptr);
}

TEST(LoaderDirectories, ProgramDirectoryIsTheExecutablesDirectory) {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  ASSERT_GT(length, 0);
  std::string executable(path, size_t(length));
  EXPECT_EQ(ansi(rt_loader_LoaderApp::getModuleFileName()), executable);
  EXPECT_EQ(ansi(rt_loader_LoaderApp::getProgramDirectory()),
            executable.substr(0, executable.rfind('/')));
}
