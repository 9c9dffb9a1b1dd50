#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <time.h>

#include "lib/java/net/URL.h"
#include "tests/platform/LoaderTestApp.h"

namespace {

// Puts a stand-in "xdg-open" first on the PATH that writes each argument it
// gets, one a line, and then "end" into a file of its own per call, so a
// test sees the exact argument vector of every start, even of starts that
// run at the same time.
class FakeBrowser {
public:
  FakeBrowser() : savedPath_(getenv("PATH") ? getenv("PATH") : "") {
    std::string script = folder_.file("xdg-open");
    mkdir(folder_.file("calls").c_str(), 0700);
    std::ofstream(script) << "#!/bin/sh\nf=$(mktemp \"" << folder_.file("calls")
                          << "/call.XXXXXX\")\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$f.part\"\n"
                          << "printf 'end\\n' >> \"$f.part\"\nmv \"$f.part\" \"$f.done\"\n";
    chmod(script.c_str(), 0700);
    setenv("PATH", (folder_.path + ":" + savedPath_).c_str(), 1);
  }
  ~FakeBrowser() { setenv("PATH", savedPath_.c_str(), 1); }

  // The finished calls' records, sorted, once `calls` of them have ended
  // (waits at most two seconds).
  std::string waitForCalls(int calls) const {
    std::vector<std::string> records;
    for (int i = 0; i < 200; i++) {
      records = finishedCalls();
      if (records.size() >= size_t(calls)) break;
      timespec pause = {0, 10 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
    std::sort(records.begin(), records.end());
    std::string text;
    for (const std::string& r : records) text += r;
    return text;
  }

private:
  std::vector<std::string> finishedCalls() const {
    std::vector<std::string> records;
    DIR* dir = opendir(folder_.file("calls").c_str());
    if (dir == nullptr) return records;
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".done") == 0)
        records.push_back(readWholeFile(folder_.file("calls/" + name)));
    }
    closedir(dir);
    return records;
  }

  ScratchFolder folder_;
  std::string savedPath_;
};

java_lang_String* j(const std::string& s) { return jStringFromAnsi(s.data(), jint(s.size())); }

}  // namespace

TEST(Links, OnlyWebAndFileLinksAreOpenable) {
  struct Case {
    const char* link;
    bool openable;
  };
  const Case cases[] = {
      {"http://example.org/", true},   {"HTTPS://example.org/x?a=1", true},
      {"file:/tmp/help.html", true},   {"file:///tmp/help.html", true},
      {"javascript:alert(1)", false},  {"ftp://example.org/", false},
      {"-help", false},                {"", false},
      {"mailto:someone@example.org", false}, {"httpx://example.org", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bool(rt_loader_LoaderApp::isOpenableLink(j(c.link))), c.openable) << c.link;
  EXPECT_FALSE(rt_loader_LoaderApp::isOpenableLink(nullptr));
}

TEST(Links, TheBrowserGetsTheLinkAsOneArgumentThatNoShellSees) {
  FakeBrowser browser;
  const std::string tricky = "http://example.org/a b;$(touch pwned)`id`&x='1'";
  rt_loader_LoaderApp::openWithRegisteredProgram(j("javascript:alert(1)"), nullptr, nullptr);
  rt_loader_LoaderApp::openWithRegisteredProgram(j(tricky), ".html"_j, nullptr);
  EXPECT_EQ(browser.waitForCalls(1), tricky + "\nend\n");
  EXPECT_NE(access("pwned", F_OK), 0);
}

TEST(Links, PlainTargetsOpenTheExternalBrowser) {
  FakeBrowser browser;
  auto* app = jnew<test_LoaderApp>();
  rt_loader_LoaderApp::preparedLink = nullptr;
  app->showDocument(jnew<java_net_URL>(nullptr, "http://example.org/one"_j), nullptr);
  app->showDocument(jnew<java_net_URL>(nullptr, "http://example.org/two"_j), "_blank"_j);
  // Windowed, "_popup?" is not worth a popup.
  app->showDocument(jnew<java_net_URL>(nullptr, "http://example.org/three"_j), "_popup?:640,480"_j);
  std::string calls = browser.waitForCalls(3);
  EXPECT_NE(calls.find("http://example.org/one\nend\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("http://example.org/two\nend\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("http://example.org/three\nend\n"), std::string::npos) << calls;
  EXPECT_EQ(rt_loader_LoaderApp::preparedLink, nullptr);
}

TEST(Links, PopupTargetsGiveTheSizeAndFallBackToTheExternalBrowser) {
  FakeBrowser browser;
  auto* app = jnew<test_LoaderApp>();
  app->showDocument(jnew<java_net_URL>(nullptr, "http://example.org/hs"_j), "_popup:640,480"_j);
  EXPECT_EQ(ansi(rt_loader_LoaderApp::preparedLink), "http://example.org/hs");
  EXPECT_EQ(rt_loader_LoaderApp::preparedWidth, 640);
  EXPECT_EQ(rt_loader_LoaderApp::preparedHeight, 480);
  EXPECT_EQ(browser.waitForCalls(1), "http://example.org/hs\nend\n");

  app->showDocument(jnew<java_net_URL>(nullptr, "http://example.org/default"_j), "_popup"_j);
  EXPECT_EQ(rt_loader_LoaderApp::preparedWidth, 400);
  EXPECT_EQ(rt_loader_LoaderApp::preparedHeight, 300);
  browser.waitForCalls(2);
}

TEST(Links, PopupFileLinksAreMadeAbsoluteInTheProgramDirectory) {
  FakeBrowser browser;
  auto* app = jnew<test_LoaderApp>();
  app->showDocument(jnew<java_net_URL>(nullptr, "file:/help/index.html"_j), "_popup:300,200"_j);
  std::string expected =
      "file://" + ansi(rt_loader_LoaderApp::getProgramDirectory()) + "/help/index.html";
  EXPECT_EQ(ansi(rt_loader_LoaderApp::preparedLink), expected);
  EXPECT_EQ(browser.waitForCalls(1), expected + "\nend\n");
}

TEST(Links, ThePopupBrowserReportsFailure) {
  EXPECT_FALSE(rt_loader_LoaderApp::showPopupBrowser("http://example.org/"_j, 400, 300));
}
