// StringTokenizer against Java 17's, which keeps the classic behaviour.
#include <gtest/gtest.h>

#include <sstream>

#include "lib/java/util/StringTokenizer.h"
#include "tests/lib/java/lang/JavaOracle.h"

namespace {

struct TokenCase {
  std::u16string text;
  std::u16string delimiters;  // empty: the default constructor
  bool returnDelimiters;
};

const TokenCase kCases[] = {
    {u"a  b", u"", false},         {u"a  b", u" ", true},          {u"", u"", false},
    {u"   ", u"", false},          {u"   ", u" ", true},           {u"\ta\r\nb c\t", u"", false},
    {u"x,y;;z", u",;", false},     {u"x,y;;z", u",;", true},       {u",lead,trail,", u",", true},
    {u"no delimiters", u"#", false}, {u"one", u"one", false},      {u"a=b=c", u"=", true},
};

java_lang_String* str(const std::u16string& text) {
  auto* units = jNewArray<jchar>(jint(text.size()));
  for (size_t i = 0; i < text.size(); i++) units->data[i] = text[i];
  return jnew<java_lang_String>(units, 0, jint(text.size()));
}

// The count at the start, then every token in brackets with the count
// left after it.
std::string tokens(java_util_StringTokenizer* t) {
  std::string out = std::to_string(t->countTokens()) + ":";
  while (t->hasMoreTokens()) {
    out += "[" + oracleText(t->nextToken()) + "]";
    out += std::to_string(t->countTokens());
  }
  return out;
}

}  // namespace

JAVA_ORACLE_PROGRAM(Tokens) {
  std::ostringstream java;
  java << "import java.util.*;\n"
          "public class Tokens {\n"
          " static String esc(String s) { StringBuilder b = new StringBuilder();\n"
          "  for (char c : s.toCharArray()) if (c < 128) b.append(c); else b.append(String.format(\"\\\\u%04X\", (int) c));\n"
          "  return b.toString(); }\n"
          " static void show(StringTokenizer t) { StringBuilder b = new StringBuilder();\n"
          "  b.append(t.countTokens()).append(':');\n"
          "  while (t.hasMoreTokens()) b.append('[').append(esc(t.nextToken())).append(']').append(t.countTokens());\n"
          "  System.out.println(b.toString().replace(\"\\t\", \"\\\\t\").replace(\"\\r\", \"\\\\r\").replace(\"\\n\", \"\\\\n\")); }\n"
          " public static void main(String[] a) {\n";
  for (const TokenCase& c : kCases) {
    if (c.delimiters.empty()) {
      java << "  show(new StringTokenizer(" << javaLiteral(c.text) << "));\n";
    } else {
      java << "  show(new StringTokenizer(" << javaLiteral(c.text) << ", " << javaLiteral(c.delimiters) << ", "
           << (c.returnDelimiters ? "true" : "false") << "));\n";
    }
  }
  java << "}}\n";
  return java.str();
}

TEST(StringTokenizer, TokensAndCountsMatchJava) {
  REQUIRE_ORACLE(expected, "Tokens");
  std::vector<std::string> actual;
  for (const TokenCase& c : kCases) {
    auto* t = c.delimiters.empty()
                  ? jnew<java_util_StringTokenizer>(str(c.text))
                  : jnew<java_util_StringTokenizer>(str(c.text), str(c.delimiters), c.returnDelimiters);
    std::string line;
    for (char ch : tokens(t)) {
      if (ch == '\t') line += "\\t";
      else if (ch == '\r') line += "\\r";
      else if (ch == '\n') line += "\\n";
      else line += ch;
    }
    actual.push_back(line);
  }
  EXPECT_EQ(actual, *expected);
}

TEST(StringTokenizer, ExhaustedTokenizerThrowsWithoutMessage) {
  auto* t = jnew<java_util_StringTokenizer>("a  b"_j, " "_j, true);
  EXPECT_EQ(t->countTokens(), 4);
  java_util_Enumeration* e = jCastToInterface<java_util_Enumeration>(t);
  jint n = 0;
  while (e->hasMoreElements()) {
    e->nextElement();
    n++;
  }
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(t->hasMoreElements());
  try {
    t->nextToken();
    ADD_FAILURE() << "no exception";
  } catch (java_util_NoSuchElementException* ex) {
    EXPECT_EQ(ex->getMessage(), nullptr);
  }
}
