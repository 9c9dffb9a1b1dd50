#include "platform/Parameters.h"

#include <gtest/gtest.h>

#include "platform/ZipResources.h"
#include "tests/platform/ZipBuilder.h"
#include "tests/runtime/TestText.h"

namespace {

rt_FileParameters* parsed(const std::string& text) {
  auto* p = jnew<rt_FileParameters>();
  std::vector<uint8_t> bytes(text.begin(), text.end());
  p->parse(toByteArray(bytes), 0, jint(bytes.size()));
  return p;
}

java_lang_String* str(const std::string& s) { return jStringFromAnsi(s.c_str(), jint(s.size())); }

}  // namespace

TEST(FileParameters, ParserCases) {
  struct Case {
    std::string text, key;
    std::u16string value;
  } cases[] = {
      {"a = 1\n", "a ", u" 1"},
      {"key=one\\\n   two\n", "key", u"onetwo"},
      {"key=one\\\r\n\t two", "key", u"onetwo"},
      {"v=\\u00e9\\x41\\7\n", "v", u"\u00e9A\u0007"},
      {"v=\\xg\\u12345", "v", std::u16string(u"\0g\u12345", 4)},
      {"v=\\e\\n\\r\\t\\\\\\=\\q", "v", u"\u001b\n\r\t\\=q"},
      {"#x=1\nx=#1\n", "x", u"#1"},
      {"!x=1\n  x=2", "x", u"2"},
      {"flag\non=1\n", "flag\non", u"1"},
      {"last=no line end", "last", u"no line end"},
      {"k=1\nk=2\n", "k", u"2"},
      {"dangling=x\\", "dangling", u"x"},
      {"novalue", "novalue", u""},
      {"v=\xe9\xff\n", "v", u"\u00e9\u00ff"},
  };
  for (const Case& c : cases) {
    rt_FileParameters* p = parsed(c.text);
    EXPECT_EQ(u16(p->get(str(c.key))), c.value) << c.text;
  }
  EXPECT_EQ(parsed("#x=1\n")->get("#x"_j), nullptr);
  std::string longValue(500, 'z');
  EXPECT_EQ(parsed("k=" + longValue)->get("k"_j)->count, 500);
}

TEST(FileParameters, KeepExistingDropsLaterValues) {
  rt_FileParameters* p = parsed("k=first\n");
  p->keepExisting = true;
  std::vector<uint8_t> more = {'k', '=', 's', '\n', 'n', '=', '1'};
  p->parse(toByteArray(more), 0, jint(more.size()));
  EXPECT_EQ(ascii(p->get("k"_j)), "first");
  EXPECT_EQ(ascii(p->get("n"_j)), "1");
}

TEST(FileParameters, OneLevelOfInclude) {
  auto* set = jnew<rt_ZipResources>();
  set->addArchive(toByteArray(buildZip({{"A", "include=B\nk=a\n"}, {"B", "k=b\nm=2\ninclude=C\n"}, {"C", "c=3"}})),
                  nullptr);
  rt_FileParameters* p = rt_FileParameters::createWithIncludes(set, "A"_j);
  EXPECT_EQ(ascii(p->get("k"_j)), "a");
  EXPECT_EQ(ascii(p->get("m"_j)), "2");
  EXPECT_EQ(ascii(p->get("include"_j)), "B");
  EXPECT_EQ(p->get("c"_j), nullptr);
  EXPECT_THROW(rt_FileParameters::createWithIncludes(set, "missing"_j), java_lang_RuntimeException*);
  // A decodable picture named through its alias has no text of its own.
  set->addArchive(toByteArray(buildZip({{"P", "include=pic.?"}, {"pic.png", asText(buildPng(1, 1, 0, {7}))}})), nullptr);
  try {
    rt_FileParameters::createWithIncludes(set, "P"_j);
    FAIL();
  } catch (java_lang_RuntimeException* e) {
    EXPECT_EQ(ascii(e->getMessage()), "RNF: pic.?");
  }
}

TEST(Parameters, NumbersAndBooleans) {
  rt_FileParameters* p = parsed("n=-42\nmin=-2147483648\nbig=2147483648\nword=true\nplus=+1\nempty=\n");
  EXPECT_EQ(p->getInt("n"_j), -42);
  EXPECT_EQ(p->getInt("min"_j), jint(-2147483647 - 1));
  EXPECT_EQ(p->getInt("absent"_j, 7), 7);
  for (java_lang_String* bad : {"big"_j, "word"_j, "plus"_j, "empty"_j}) {
    EXPECT_THROW(p->getInt(bad), java_lang_NumberFormatException*) << ascii(bad);
  }
  EXPECT_THROW(p->getBoolean("word"_j, false), java_lang_NumberFormatException*);
  EXPECT_TRUE(p->getBoolean("n"_j, false));
  EXPECT_TRUE(p->getBoolean("absent"_j, true));
  p->setInt("x"_j, 12);
  EXPECT_EQ(ascii(p->get("x"_j)), "12");
  p->setBoolean("b"_j, true);
  EXPECT_EQ(ascii(p->get("b"_j)), "true");
  EXPECT_EQ(ascii(p->get("empty"_j, "fallback"_j)), "fallback");
  p->set("x"_j, nullptr);
  EXPECT_EQ(p->get("x"_j), nullptr);
}

TEST(Parameters, Views) {
  rt_FileParameters* base = parsed("level.game.x=1\nlevel.=self\nx=plain\npfx.y=pre\ny=plain\n");
  auto* level = jnew<rt_PrefixParameters>(base, "level"_j, jchar('.'));
  auto* game = jnew<rt_PrefixParameters>(level, "game"_j, jchar('.'));
  EXPECT_EQ(ascii(game->get("x"_j)), "1");
  EXPECT_EQ(game->parent, base);
  EXPECT_EQ(ascii(level->get(""_j)), "self");
  game->set("z"_j, "set"_j);
  EXPECT_EQ(ascii(base->get("level.game.z"_j)), "set");

  auto* prefixed = jnew<rt_DefaultPrefixParameters>(base, "pfx"_j);
  EXPECT_EQ(ascii(prefixed->get("y"_j)), "pre");
  EXPECT_EQ(ascii(prefixed->get("x"_j)), "plain");
  EXPECT_EQ(ascii(jnew<rt_DefaultPrefixParameters>(base, nullptr)->get("y"_j)), "plain");

  auto* fallback = jnew<rt_DefaultParameters>(parsed("a=1"), parsed("a=2\nb=3"));
  EXPECT_EQ(ascii(fallback->get("a"_j)), "1");
  EXPECT_EQ(ascii(fallback->get("b"_j)), "3");
  EXPECT_THROW(fallback->set("a"_j, "x"_j), java_lang_AbstractMethodError*);
  EXPECT_THROW(prefixed->set("a"_j, "x"_j), java_lang_AbstractMethodError*);
}
