#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GadgetParameters.h"

namespace {

std::string str(java_lang_String* s) { return s == nullptr ? "<null>" : s->toAnsi(); }
java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

rt_FileParameters* fileWith(std::vector<std::pair<std::string, std::string>> entries) {
  auto* file = jnew<rt_FileParameters>();
  for (auto& [key, value] : entries) file->set(js(key), js(value));
  return file;
}

// The value of each key after entering section "s" with the given init
// string (and the given global keys).
struct GrammarCase {
  const char* initString;
  std::vector<std::pair<std::string, std::string>> globals;
  std::vector<std::pair<std::string, std::string>> expected;  // "<null>": absent
};

}  // namespace

// Records every key asked, so tests can see the lookup order.
class test_RecordingParameters : public rt_Parameters {
  J_CLASS(test_RecordingParameters)
public:
  explicit test_RecordingParameters(rt_Parameters* inner) : inner(inner) {}
  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override {
    asked.push_back(str(key));
    return inner->get(key);
  }
  rt_Parameters* inner;
  static std::vector<std::string> asked;
};
std::vector<std::string> test_RecordingParameters::asked;
J_DEFINE_CLASS(test_RecordingParameters, rt_Parameters, nullptr)

TEST(GadgetParametersTest, InitStringGrammar) {
  const GrammarCase cases[] = {
      {"ok~btn:10,20,30;txt:OK", {{"~btn", "l;t;w"}}, {{"ok.l", "10"}, {"ok.t", "20"}, {"ok.w", "30"}, {"txt", "OK"}}},
      // an argument '#' passes the caller's next argument on
      {"m~outer:7", {{"~outer", "~inner:5,#"}, {"~inner", "a;b"}}, {{"m.a", "5"}, {"m.b", "7"}}},
      {"a.b.;x:1;.;y:2", {}, {{"a.b.x", "1"}, {"a.y", "2"}, {"x", "<null>"}}},
      {"..c.;z:3", {}, {}},  // leaves levels never entered: rejected below
      {"list:~names,extra;v:~missing", {}, {{"list", "~names,extra"}, {"v", ""}}},
      {"v:~col;w:~~plain", {{"~col", "red"}, {"plain", "P"}}, {{"v", "red"}, {"w", "P"}}},
      {"e:;q:'a;b';\"n;m\":1", {}, {{"e", ""}, {"q", "'a;b'"}, {"n;m", "1"}}},
      {"k:1;k:2", {}, {{"k", "2"}}},
      // no arguments outside a macro; a missing macro does nothing
      {"pos;m~none:1;n~~gl:4", {{"gl", "x"}}, {{"pos", "<null>"}, {"n.x", "4"}}},
      // an empty name adds no nesting level; a missing argument stores nothing
      {"~pair:1", {{"~pair", "p;q"}}, {{"p", "1"}, {"q", "<null>"}}},
      // the macro's own nesting stays inside the call
      {"m~nest:1;after:2", {{"~nest", "in.;x"}}, {{"m.in.x", "1"}, {"after", "2"}}},
      {"a.b.;..c.;z:3", {}, {{"c.z", "3"}}},
  };
  for (const GrammarCase& c : cases) {
    SCOPED_TRACE(c.initString);
    auto globals = c.globals;
    globals.push_back({"s", c.initString});
    auto* view = jnew<gui_GadgetParameters>(fileWith(globals));
    if (std::string(c.initString) == "..c.;z:3") {
      EXPECT_THROW(view->enterSection("s"_j), java_lang_IllegalArgumentException*);
      continue;
    }
    view->enterSection("s"_j);
    for (auto& [key, value] : c.expected) EXPECT_EQ(value, str(view->get(js(key)))) << key;
  }
}

// Macros that call themselves without a name (so the key prefix does not
// grow until it is too long), and macros whose calls double at every
// level, end in a layout error; a chain of 20 calls that ends still sets
// its key.
TEST(GadgetParametersTest, MacrosCallingThemselvesAreRejected) {
  const std::vector<std::vector<std::pair<std::string, std::string>>> cycles = {
      {{"s", "~m"}, {"~m", "~m"}},
      {{"s", "x:1;~m:7"}, {"~m", "~n:#,#"}, {"~n", "k;~m:#"}},
      {{"s", "~~m"}, {"m", "~~m"}},
  };
  for (const auto& file : cycles) {
    auto* view = jnew<gui_GadgetParameters>(fileWith(file));
    EXPECT_THROW(view->enterSection("s"_j), java_lang_IllegalArgumentException*) << file[1].second;
    EXPECT_EQ(view->macroDepth, 0);
  }
  std::vector<std::pair<std::string, std::string>> chain = {{"s", "~m0"}, {"~m20", "k:deep"}};
  for (int i = 0; i < 20; i++) chain.push_back({"~m" + std::to_string(i), "~m" + std::to_string(i + 1)});
  auto* view = jnew<gui_GadgetParameters>(fileWith(chain));
  view->enterSection("s"_j);
  EXPECT_EQ("deep", str(view->get("k"_j)));

  // 25 macros that each call the next twice: 2^25 calls from a few bytes.
  // The count is per section: 2^12 - 1 calls in each of two sections pass.
  auto doubling = [](int depth) {
    std::vector<std::pair<std::string, std::string>> file = {{"s", "~d0"}, {"s.t", "~d0"}};
    for (int i = 0; i < depth; i++)
      file.push_back({"~d" + std::to_string(i), "~d" + std::to_string(i + 1) + ";~d" + std::to_string(i + 1)});
    file.push_back({"~d" + std::to_string(depth), "k:" + std::to_string(depth)});
    return jnew<gui_GadgetParameters>(fileWith(file));
  };
  EXPECT_THROW(doubling(25)->enterSection("s"_j), java_lang_IllegalArgumentException*);
  auto* wide = doubling(11);
  wide->enterSection("s"_j);
  wide->enterSection("t"_j);
  EXPECT_EQ("11", str(wide->get("k"_j)));
}

TEST(GadgetParametersTest, LookupOrderInNestedSections) {
  // Each case removes the hits before it, so the next place answers.
  struct Case {
    std::vector<std::pair<std::string, std::string>> file;
    const char* expected;
  } cases[] = {
      {{{"panel", "ok.txt:P"}, {"panel.ok", "txt:O"}, {"panel.ok.txt", "B"}}, "B"},
      {{{"panel", "ok.txt:P"}, {"panel.ok", "txt:O"}}, "O"},
      {{{"panel", "ok.txt:P"}, {"panel.ok", "other:1"}}, "P"},
      {{{"panel", "x:1"}}, "parent"},
  };
  for (const Case& c : cases) {
    auto* view = jnew<gui_GadgetParameters>(fileWith(c.file));
    view->parent = jnew<gui_GadgetParameters>(fileWith({{"panel.ok.txt", "parent"}})  /* parents enter the sections too */);
    view->enterSection("panel"_j);
    view->enterSection("ok"_j);
    EXPECT_EQ(c.expected, str(view->get("txt"_j)));
  }
  auto* recorded = jnew<test_RecordingParameters>(fileWith({}));
  auto* view = jnew<gui_GadgetParameters>(recorded);
  view->enterSection("panel"_j);
  view->enterSection("ok"_j);
  test_RecordingParameters::asked.clear();
  EXPECT_EQ("<null>", str(view->get("txt"_j)));
  EXPECT_EQ(std::vector<std::string>{"panel.ok.txt"}, test_RecordingParameters::asked);
}

TEST(GadgetParametersTest, TildeKeysGoStraightToTheBase) {
  auto* view = jnew<gui_GadgetParameters>(fileWith({{"s", "~m:local"}, {"~m", "global"}, {"m", "plain"}, {"s.~m", "no"}}));
  view->enterSection("s"_j);
  EXPECT_EQ("global", str(view->get("~m"_j)));
  EXPECT_EQ("plain", str(view->get("~~m"_j)));
}

TEST(GadgetParametersTest, LeavingSectionsDropsTheirTables) {
  auto* view = jnew<gui_GadgetParameters>(fileWith({{"a", "k:1;b.k:2"}, {"a.b", "j:3"}}));
  view->enterSection("a"_j);
  view->enterSection("b"_j);
  EXPECT_EQ("2", str(view->get("k"_j)));
  EXPECT_EQ("3", str(view->get("j"_j)));
  view->leaveSection();
  EXPECT_EQ("1", str(view->get("k"_j)));
  EXPECT_EQ("<null>", str(view->get("j"_j)));
  view->leaveSection();
  EXPECT_EQ("<null>", str(view->get("k"_j)));
  EXPECT_THROW(view->leaveSection(), java_lang_IllegalArgumentException*);
}

TEST(GadgetParametersTest, StateSubSectionsFallBackToTheGadget) {
  auto* view = jnew<gui_GadgetParameters>(
      fileWith({{"btn", "col:1;size:9;pressed.col:2;focused.col:3"}, {"btn.focused", "size:8"}}));
  view->enterSection("btn"_j);
  view->pushSectionChain("pressed"_j);
  EXPECT_EQ("2", str(view->get("col"_j)));
  EXPECT_EQ("9", str(view->get("size"_j)));  // from the copy as it was
  view->switchSection("focused"_j);
  EXPECT_EQ("3", str(view->get("col"_j)));
  EXPECT_EQ("8", str(view->get("size"_j)));
  view->popSectionChain();
  EXPECT_EQ(nullptr, view->parent);
  EXPECT_EQ(1, view->level);
  EXPECT_EQ("1", str(view->get("col"_j)));
}

TEST(GadgetParametersTest, SectionChainsCoverTheParentChain) {
  auto* parentView = jnew<gui_GadgetParameters>(fileWith({{"btn", "col:P;hot.col:PH;x:px"}}));
  auto* view = jnew<gui_GadgetParameters>(fileWith({{"btn", "size:1"}}));
  view->parent = parentView;
  view->enterSection("btn"_j);
  view->pushSectionChain("hot"_j);
  // entered view, copy, entered parent, copy of the parent
  ASSERT_NE(nullptr, view->parent);
  EXPECT_EQ(parentView, view->parent->parent);
  EXPECT_EQ("PH", str(view->get("col"_j)));
  EXPECT_EQ("px", str(view->get("x"_j)));
  view->popSectionChain();
  EXPECT_EQ(parentView, view->parent);
  EXPECT_EQ(nullptr, parentView->parent);
  EXPECT_EQ("P", str(view->get("col"_j)));
}

TEST(GadgetParametersTest, ResolveReferenceAndReadOnly) {
  auto* file = fileWith({{"a", "~b"}, {"~b", "~~c"}, {"~~c", "end"}, {"e", ""}, {"loop", "~loop"}, {"~loop", "~loop"}});
  EXPECT_EQ("end", str(gui_GadgetParameters::resolveReference(file, "a"_j)));
  EXPECT_EQ("", str(gui_GadgetParameters::resolveReference(file, "e"_j)));
  EXPECT_EQ("<null>", str(gui_GadgetParameters::resolveReference(file, "none"_j)));
  EXPECT_THROW(gui_GadgetParameters::resolveReference(file, "loop"_j), java_lang_IllegalArgumentException*);
  auto* view = jnew<gui_GadgetParameters>(file);
  EXPECT_THROW(view->set("a"_j, "b"_j), java_lang_AbstractMethodError*);
}

TEST(GadgetParametersTest, IntValuesAndFailures) {
  auto* view = jnew<gui_GadgetParameters>(fileWith({{"s", "n:42;bad:4x"}}));
  view->enterSection("s"_j);
  EXPECT_EQ(42, view->getInt("n"_j, 0));
  EXPECT_EQ(7, view->getInt("none"_j, 7));
  EXPECT_THROW(view->getInt("bad"_j, 0), java_lang_NumberFormatException*);
}

TEST(GadgetParametersTest, OverflowingPrefixesIsRejected) {
  auto* deep = jnew<gui_GadgetParameters>(fileWith({}));
  for (int i = 0; i < gui_GadgetParameters::maxLevels; i++) deep->enterSection("a"_j);
  EXPECT_THROW(deep->enterSection("a"_j), java_lang_IllegalArgumentException*);
  auto* longName = jnew<gui_GadgetParameters>(fileWith({}));
  EXPECT_THROW(longName->enterSection(js(std::string(100, 'n'))), java_lang_IllegalArgumentException*);
  auto* nesting = jnew<gui_GadgetParameters>(fileWith({{"s", "a.a.a.a.a.a.a.a.a.a.a."}}));
  EXPECT_THROW(nesting->enterSection("s"_j), java_lang_IllegalArgumentException*);
  // a macro that calls itself runs until the nesting prefix is full
  auto* recursive = jnew<gui_GadgetParameters>(fileWith({{"s", "m~r"}, {"~r", "m~r"}}));
  EXPECT_THROW(recursive->enterSection("s"_j), java_lang_IllegalArgumentException*);
}
