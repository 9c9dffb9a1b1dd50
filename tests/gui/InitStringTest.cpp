/*
 * Checks how initialisation strings become values: comma lists are drained into vectors, dotted
 * prefixes become lookup keys, and variables are expanded from in-memory parameter files. Small
 * helpers convert between std::string and the Java strings the classes take, so expectations read
 * as plain text. Lists and prefix buffers change as they are used, so the order of calls on them
 * matters. The include tests add a resource set over named texts and check which are loaded, in
 * which order and whose value wins.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "gui/InitStringList.h"
#include "gui/PrefixName.h"
#include "gui/VariableParameters.h"
#include "lib/java/util/Locale.h"
#include "lib/util/AsynHashtable.h"
#include "platform/Resource.h"
#include "platform/Resources.h"

namespace {

// A null prints as "<null>", so a list element without a value can be told from an empty text.
std::string str(java_lang_String* s) { return s == nullptr ? "<null>" : s->toAnsi(); }
java_lang_String* js(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

rt_FileParameters* fileWith(std::vector<std::pair<std::string, std::string>> entries) {
  auto* file = jnew<rt_FileParameters>();
  for (auto& [key, value] : entries) file->set(js(key), js(value));
  return file;
}

// Uses the list up. A failure in either hasMore or next passes through to the caller, which the
// cycle test relies on.
std::vector<std::string> drain(gui_InitStringList* list) {
  std::vector<std::string> out;
  while (list->hasMore()) out.push_back(str(list->next()));
  return out;
}

using Strings = std::vector<std::string>;

}  // namespace

// ---------------------------------------------------------------------------
// Comma lists

TEST(InitStringListTest, ElementsReferencesAndQuotes) {
  // ~nest refers to ~ab in turn, so reading ~nest gives a, b and c. ~empty and ~missing add no
  // element at all, unlike the gap in "1,,3", which gives a null.
  auto* params = fileWith({{"~ab", "a,b"}, {"~nest", "~ab,c"}, {"~empty", ""}, {"~q", "'x,y'"}});
  struct Case {
    const char* text;
    Strings expected;
  } cases[] = {
      {"1,2,3", {"1", "2", "3"}},
      {"1,,3", {"1", "<null>", "3"}},
      {"~ab,z", {"a", "b", "z"}},
      {"~nest", {"a", "b", "c"}},
      {"~missing,~empty,k", {"k"}},
      {"~missing", {}},
      {"\"a,b\",'c'", {"a,b", "c"}},
      {"'~ab'", {"~ab"}},  // a quoted element is no reference
      {"~q", {"x,y"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, drain(jnew<gui_InitStringList>(params, js(c.text))));
  }
}

TEST(InitStringListTest, ReferenceCyclesAreRejected) {
  auto* params = fileWith({{"~a", "~b"}, {"~b", "x,~a"}});
  // Building the list stands outside the EXPECT_THROW, so the ring ~a to ~b and back must be
  // noticed while reading, not in the constructor.
  auto* list = jnew<gui_InitStringList>(params, "~a"_j);
  EXPECT_THROW(drain(list), java_lang_IllegalArgumentException*);
}

TEST(InitStringListTest, HashTakesTheCallersNextArgument) {
  auto* params = fileWith({});
  auto* outer = jnew<gui_InitStringArgs>(params, "7,8"_j, nullptr);
  // The first # takes 7 from outer, the second 8, and the third finds outer used up and gives
  // null, as # also does without an outer list.
  auto* inner = jnew<gui_InitStringArgs>(params, "5,#,#,#"_j, outer);
  EXPECT_EQ((Strings{"5", "7", "8", "<null>"}), drain(inner));
  auto* orphan = jnew<gui_InitStringArgs>(params, "#,1"_j, nullptr);
  EXPECT_EQ((Strings{"<null>", "1"}), drain(orphan));
}

// ---------------------------------------------------------------------------
// Prefix buffer

TEST(PrefixNameTest, LevelsKeysAndHashing) {
  auto* prefix = jnew<gui_PrefixName>();
  prefix->pushSegment("panel"_j);
  // Takes the characters from 1 up to but not including 3, so "ok" is added with its dot.
  prefix->pushSegment("xokx"_j, 1, 3);
  EXPECT_EQ("panel.ok.", str(prefix->prefixString()));
  EXPECT_EQ("ok.txt", str(prefix->keyString(1, "txt"_j)));
  auto* table = jnew<util_AsynHashtable>(7);
  // The table key is a separate buffer of the same six characters, so the lookup works only if the
  // prefix object hashes and compares equal to it. Level 0 would look for "panel.ok.txt", which is
  // not stored.
  table->put(jnew<util_CharBuffer>("ok.txt"_j->toCharArray(), 0, 6), "v"_j);
  EXPECT_EQ("v", str(static_cast<java_lang_String*>(table->get(prefix->withKey(1, "txt"_j)))));
  EXPECT_EQ(nullptr, table->get(prefix->withKey(0, "txt"_j)));
  // The copy keeps its own segments: popping the original must not shorten it.
  auto* twin = prefix->copy();
  prefix->popSegment();
  EXPECT_EQ("panel.", str(prefix->prefixString()));
  EXPECT_EQ("panel.ok.", str(twin->prefixString()));
  prefix->popSegment();
  EXPECT_THROW(prefix->popSegment(), java_lang_IllegalArgumentException*);
}

TEST(PrefixNameTest, BufferLimits) {
  auto* prefix = jnew<gui_PrefixName>();
  prefix->pushSegment(js(std::string(98, 'a')));  // 99 chars with its '.'
  // One more character makes exactly 100 and still fits; "xy" would make 101. The key returned
  // holds only "x" because level 1 starts after the long segment.
  EXPECT_EQ("x", str(prefix->keyString(1, "x"_j)));
  EXPECT_THROW(prefix->withKey(0, "xy"_j), java_lang_IllegalArgumentException*);
  prefix->pushSegment(""_j);  // the 100th char
  EXPECT_THROW(prefix->pushSegment(""_j), java_lang_IllegalArgumentException*);
  EXPECT_THROW(prefix->withKey(0, "x"_j), java_lang_IllegalArgumentException*);
  auto* levels = jnew<gui_PrefixName>();
  // Each level costs two characters, "b" and its dot. The push after the loop shows the level
  // limit, and not a full buffer, only while maxLevels stays below 50.
  for (int i = 0; i < gui_PrefixName::maxLevels; i++) levels->pushSegment("b"_j);
  EXPECT_THROW(levels->pushSegment("b"_j), java_lang_IllegalArgumentException*);
}

// ---------------------------------------------------------------------------
// Variables

TEST(InitStringVariablesTest, Expand) {
  auto* vars = jnew<gui_VariableParameters>(
      fileWith({{"%n", "NAME"}, {"%U", "file"}, {"key", "VAL"}, {"%e", "\x1b%n!"}}));
  vars->preferences = fileWith({{"%U", "registry"}, {"%n", "ignored"}});
  // A name outside brackets ends at a dot, a digit or an ESC, and the ESC is swallowed. Literals
  // are split after \x1b where a hex digit follows, because the compiler would otherwise read
  // \x1b2 as one longer escape.
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {"%n.x", "NAME.x"},
      {"%n\x1b" "2", "NAME2"},
      {"%n2", "NAME2"},
      {"50%", "50%"},
      {"%5", "%5"},
      {"a%(key\x1b" "b", "aVALb"},
      {"%(none\x1b|", "|"},
      {"%U", "registry"},   // upper-case letters prefer the registry
      {"%missing", ""},     // a long name is an environment variable
      {"%e", "NAME!"},      // a value that begins with ESC is expanded again
      {"%%n", "%NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, str(vars->expand(js(c.text))));
  }
  java_lang_String* plain = "no variables"_j;
  // Compares pointers: a text without variables comes back as the same object, not as an equal
  // copy.
  EXPECT_EQ(plain, vars->expand(plain));
}

// Values that begin with ESC and name themselves, or each other in a ring,
// end in a layout error instead of expanding without end; a chain of 25
// that ends still expands, and the view stays usable after the error.
TEST(InitStringVariablesTest, SelfNamingVariablesAreRejected) {
  std::vector<std::pair<std::string, std::string>> chain = {{"%z", "end"}};
  // Adds %a to %y, each naming the next letter, so %a passes through 25 values before it reaches
  // %z and "end".
  for (char c = 'a'; c < 'z'; c++) chain.push_back({std::string("%") + c, std::string("\x1b%") + char(c + 1)});
  EXPECT_EQ("end", str(jnew<gui_VariableParameters>(fileWith(chain))->expand("%a"_j)));

  for (auto cycle : {std::vector<std::pair<std::string, std::string>>{{"%a", "\x1b%a"}, {"%n", "N"}},
                     std::vector<std::pair<std::string, std::string>>{{"%a", "\x1b%b"}, {"%b", "\x1b%a"}, {"%n", "N"}}}) {
    auto* vars = jnew<gui_VariableParameters>(fileWith(cycle));
    EXPECT_THROW(vars->expand("x%a"_j), java_lang_IllegalArgumentException*) << cycle.size();
    EXPECT_EQ("N", str(vars->expand("%n"_j)));
  }
}

TEST(InitStringVariablesTest, EnvironmentVariablesAreCached) {
  setenv("TARNWICK_INITSTRING_TEST", "from env", 1);
  auto* vars = jnew<gui_VariableParameters>(fileWith({}));
  EXPECT_EQ("from env", str(vars->get("%TARNWICK_INITSTRING_TEST"_j)));
  // The first lookup has stored the value, so getVariable must still give the old one: it shares
  // the cache with get.
  setenv("TARNWICK_INITSTRING_TEST", "changed", 1);
  EXPECT_EQ("from env", str(vars->getVariable("%TARNWICK_INITSTRING_TEST"_j)));
  unsetenv("TARNWICK_INITSTRING_TEST");
}

TEST(InitStringVariablesTest, TildeKeysSelectedByVariables) {
  auto* vars = jnew<gui_VariableParameters>(
      fileWith({{"%L", "en"}, {"~txt.en", "Hello"}, {"~direct", "D"}, {"plain", "p"}, {"%n", "N"}}));
  // %L is replaced first, giving ~txt.en, and that key is then looked up. With %n the key becomes
  // ~txt.N, which is not set, so the result is null.
  EXPECT_EQ("Hello", str(vars->get("~txt.%L"_j)));
  EXPECT_EQ("D", str(vars->get("~direct"_j)));
  EXPECT_EQ("<null>", str(vars->get("~none"_j)));
  EXPECT_EQ("<null>", str(vars->get("~txt.%n"_j)));
  EXPECT_EQ("Hi N", str(vars->get("~%Hi %n"_j)));
  EXPECT_EQ("<null>", str(vars->get("none.%n"_j)));
  vars->set("k"_j, "v"_j);
  EXPECT_EQ("v", str(vars->get("k"_j)));
}

TEST(InitStringVariablesTest, LanguageChoice) {
  // An empty list returns the wish unchanged. Otherwise "de-AT" can match by either part, "de" in
  // one list and "at" in another, and "FR" finds "fr" whatever the case. When nothing matches, the
  // default locale's language is tried before the first entry, so the "xx-YY" row gives "fr" as
  // long as that language is not "de".
  struct Case {
    const char* available;
    const char* wanted;
    const char* expected;
  } cases[] = {
      {"", "de-AT", "de-AT"},
      {"en,fr,de", "de-AT", "de"},
      {"en,fr,at", "de-AT", "at"},
      {"en,fr,de", "FR", "fr"},
      {"fr,de", "xx-YY", "fr"},
      {"q", "zz", "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.available) + " / " + c.wanted);
    EXPECT_EQ(c.expected, str(gui_VariableParameters::chooseLanguage(js(c.available), js(c.wanted))));
  }
  // then the default locale's language, compared as the locale spells it
  java_lang_String* language = java_util_Locale::getDefault()->getLanguage();
  java_lang_String* available = jnew<java_lang_StringBuffer>()->append("de,")->append(language)->toString();
  EXPECT_EQ(str(language), str(gui_VariableParameters::chooseLanguage(available, "xx"_j)));
}

TEST(InitStringVariablesTest, LanguageVariable) {
  auto* keepRaw = jnew<gui_VariableParameters>(fileWith({{"%L", "de-AT"}, {"?L", ""}}));
  EXPECT_EQ("de-AT", str(keepRaw->getVariable("%L"_j)));
  auto* chosen = jnew<gui_VariableParameters>(fileWith({{"%L", "de-AT"}, {"?L", "en,fr,de"}}));
  EXPECT_EQ("de", str(chosen->getVariable("%L"_j)));
  // The small letter gives the value as set, without the choice made for %L.
  EXPECT_EQ("de-AT", str(chosen->getVariable("%l"_j)));
}

// ---------------------------------------------------------------------------
// Include chains

using Entries = std::vector<std::pair<std::string, std::string>>;

// A resource set over a few named texts; records the order of the loads.
// Collected objects hold no malloc-backed members: the texts and the record
// live in the test.
class test_TextResources : public rt_Resources {
  J_CLASS(test_TextResources)
public:
  test_TextResources(const Entries* entries, Strings* loaded) : entries(entries), loaded(loaded) {}
  // A load is recorded only when the name is found. An unknown name gives null, which is how the
  // failure test gets its missing file.
  rt_Resource* getResource(java_lang_String* name) override {
    for (auto& [entryName, text] : *entries) {
      if (entryName != str(name)) continue;
      loaded->push_back(entryName);
      jbyteArray* bytes = jNewArray<jbyte>(jint(text.size()));
      for (size_t i = 0; i < text.size(); i++) bytes->data[i] = jbyte(text[i]);
      return jnew<rt_Resource>(name, bytes, 0, bytes->length);
    }
    return nullptr;
  }
  const Entries* entries;
  Strings* loaded;
};
J_DEFINE_CLASS(test_TextResources, rt_Resources, nullptr)

TEST(InitStringVariablesTest, IncludeChainsLoadDepthFirst) {
  // x is set in params and again in a, and the included value 1 wins over 0. c is reached through
  // a before b is opened, hence the order params, a, c, b.
  const Entries entries = {
      {"params", "include=a,~more\nx=0\n"}, {"a", "x=1\ninclude=c\n"}, {"c", "y=c\n"}, {"b", "z=b\n"}};
  Strings loaded;
  auto* resources = jnew<test_TextResources>(&entries, &loaded);
  auto* files = jnew<rt_FileParameters>();
  files->set("~more"_j, "b"_j);
  auto* vars = jnew<gui_VariableParameters>(files);
  EXPECT_EQ("c", str(vars->processIncludes(resources, files, "params"_j)));
  EXPECT_EQ((Strings{"params", "a", "c", "b"}), loaded);
  EXPECT_EQ("1", str(vars->get("x"_j)));
  EXPECT_EQ("c", str(vars->get("y"_j)));
  EXPECT_EQ("b", str(vars->get("z"_j)));
}

TEST(InitStringVariablesTest, IncludeFailures) {
  const Entries entries = {{"p", "include=q\n"}, {"q", "include=p\n"}, {"m", "include=gone\n"}};
  Strings loaded;
  auto* resources = jnew<test_TextResources>(&entries, &loaded);
  auto* files = jnew<rt_FileParameters>();
  auto* vars = jnew<gui_VariableParameters>(files);
  EXPECT_THROW(vars->processIncludes(resources, files, "p"_j), java_lang_IllegalArgumentException*);
  try {
    vars->processIncludes(resources, files, "m"_j);
    FAIL() << "a missing file must fail";
  } catch (java_lang_RuntimeException* e) {
    // The message names the file that is missing, not m, which asked for it.
    EXPECT_EQ("RNF: gone", str(e->getMessage()));
  }
}
