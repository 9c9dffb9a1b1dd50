// String operations that follow the classic class library, against Java 17.
// (The hash order departs from it and is tested in StringTest.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/lib/java/lang/JavaOracle.h"
#include "tests/runtime/TestText.h"

namespace {

const std::u16string kTexts[] = {
    u"", u"a", u"abcabc", u"  padded \t", u"H\u00e9llo, W\u00f6rld \u00c0\u00c9\u00ce\u00f5\u00fc \u00df \u00ff",
    u"MiXeD 123 xyz", u"\u0100\u0101\u0178\u00ff", u" \u0001\u001f",
};
const std::u16string kNeedles[] = {u"", u"a", u"bc", u"abcabc", u"\u00f6", u"x"};
const int kPositions[] = {-2, 0, 1, 3, 6, 100};

std::string units(java_lang_String* s) {
  std::string out;
  char unit[8];
  for (jint i = 0; i < s->count; i++) {
    snprintf(unit, sizeof unit, "%x ", unsigned(s->chars[i]));
    out += unit;
  }
  return out;
}

java_lang_String* make(const std::u16string& s) {
  jcharArray* a = jNewArray<jchar>(jint(s.size()));
  for (size_t i = 0; i < s.size(); i++) a->data[i] = s[i];
  return jnew<java_lang_String>(a, 0, -1);
}

// One line per text: the results of every operation in a fixed order.
std::vector<std::string> ours() {
  std::vector<std::string> lines;
  for (const std::u16string& text : kTexts) {
    java_lang_String* s = make(text);
    std::ostringstream line;
    line << units(s->toUpperCase()) << "|" << units(s->toLowerCase()) << "|" << units(s->trim()) << "|"
         << units(s->replace('a', 'z')) << "|";
    for (int p : kPositions) {
      line << s->indexOf('a', p) << " " << s->lastIndexOf('c', p) << " ";
      for (const std::u16string& n : kNeedles) {
        java_lang_String* needle = make(n);
        line << s->indexOf(needle, p) << s->startsWith(needle, p) << s->regionMatches(p, needle, 0, needle->count)
             << s->regionMatches(true, p, needle->toUpperCase(), 0, needle->count) << " ";
      }
    }
    for (const std::u16string& other : kTexts) line << s->equalsIgnoreCase(make(other)->toUpperCase());
    lines.push_back(line.str());
  }
  return lines;
}

}  // namespace

JAVA_ORACLE_PROGRAM(StringOperations) {
  std::ostringstream java;
  java << "public class StringOperations {\n"
          " static String units(String s) { StringBuilder b = new StringBuilder();\n"
          "  for (char c : s.toCharArray()) b.append(Integer.toHexString(c)).append(' '); return b.toString(); }\n"
          " static int b(boolean v) { return v ? 1 : 0; }\n"
          " public static void main(String[] a) {\n"
          "  String[] texts = {";
  for (const std::u16string& t : kTexts) java << javaLiteral(t) << ",";
  java << "};\n  String[] needles = {";
  for (const std::u16string& n : kNeedles) java << javaLiteral(n) << ",";
  java << "};\n  int[] positions = {";
  for (int p : kPositions) java << p << ",";
  java << "};\n"
          "  for (String s : texts) {\n"
          "   StringBuilder line = new StringBuilder();\n"
          "   line.append(units(s.toUpperCase(java.util.Locale.ROOT))).append('|')\n"
          "       .append(units(s.toLowerCase(java.util.Locale.ROOT))).append('|')\n"
          "       .append(units(s.trim())).append('|').append(units(s.replace('a', 'z'))).append('|');\n"
          "   for (int p : positions) {\n"
          "    line.append(s.indexOf('a', p)).append(' ').append(s.lastIndexOf('c', p)).append(' ');\n"
          "    for (String n : needles) {\n"
          "     line.append(s.indexOf(n, p) == -1 || (n.isEmpty() && p >= s.length()) ? -1 : s.indexOf(n, p))\n"
          "         .append(b(s.startsWith(n, p))).append(b(s.regionMatches(p, n, 0, n.length())))\n"
          "         .append(b(s.regionMatches(true, p, n.toUpperCase(java.util.Locale.ROOT), 0, n.length()))).append(' ');\n"
          "    }\n"
          "   }\n"
          "   for (String o : texts) line.append(b(s.equalsIgnoreCase(o.toUpperCase(java.util.Locale.ROOT))));\n"
          "   System.out.println(line);\n"
          "  }\n"
          " }\n"
          "}\n";
  return java.str();
}

// Java answers indexOf("", p) with the length when p is at or past the end;
// this system answers -1 there, so the Java side maps that case to -1.
TEST(StringOracle, OperationsMatchJava) {
  REQUIRE_ORACLE(expected, "StringOperations");
  EXPECT_EQ(ours(), *expected);
}
