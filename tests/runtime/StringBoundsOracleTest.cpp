// Offsets, counts and lengths that reach past a string or array, up to the
// extremes of int where a sum or difference wraps round: Java 17 throws
// StringIndexOutOfBoundsException or answers exactly as this system must.
// (A negative count in the char[] constructor means "to the end" here; the
// Java side spells that out.)
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "tests/lib/java/lang/JavaOracle.h"
#include "tests/runtime/TestText.h"

namespace {

const jint kValues[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, 3, 4, INT_MAX};

// "X" when the operation throws, else what it answered.
std::string outcome(const std::function<std::string()>& operation) {
  try {
    return operation();
  } catch (java_lang_StringIndexOutOfBoundsException*) {
    return "X";
  }
}

std::string bytesText(jbyteArray* a) {
  std::string out;
  for (jint i = 0; i < a->length; i++) out += a->data[i] == 0 ? '.' : char(a->data[i]);
  return out;
}

// One line per operation, one comma-terminated word per case, in the order
// of the nested loops over kValues.
std::vector<std::string> ours() {
  java_lang_String* text = "abc"_j;
  java_lang_String* upper = "ABC"_j;
  jcharArray* units = jArrayOf<jchar>('x', 'y', 'z');
  jbyteArray* bytes = jArrayOf<jbyte>('p', 'q', 'r');
  std::string chars = "chars ", ascii8 = "hibyte ", ansi = "bytes ", sub = "substring ", get = "getBytes ",
              region = "region ", regionCase = "regionIgnoreCase ";
  for (jint a : kValues) {
    for (jint b : kValues) {
      chars += outcome([&] { return ascii(jnew<java_lang_String>(units, a, b)); }) + ",";
      ascii8 += outcome([&] { return ascii(jnew<java_lang_String>(bytes, 0, a, b)); }) + ",";
      ansi += outcome([&] { return ascii(jnew<java_lang_String>(bytes, a, b)); }) + ",";
      sub += outcome([&] { return ascii(text->substring(a, b)); }) + ",";
      for (jint c : kValues) {
        get += outcome([&] {
                 jbyteArray* dst = jNewArray<jbyte>(4);
                 text->getBytes(a, b, dst, c);
                 return bytesText(dst);
               }) +
               ",";
        region += std::to_string(int(text->regionMatches(a, text, b, c))) + ",";
        regionCase += std::to_string(int(text->regionMatches(true, a, upper, b, c))) + ",";
      }
    }
  }
  return {chars, ascii8, ansi, sub, get, region, regionCase};
}

}  // namespace

JAVA_ORACLE_PROGRAM(StringBounds) {
  std::string values;
  for (jint v : kValues) values += (v == INT_MIN ? "Integer.MIN_VALUE" : std::to_string(v)) + ",";
  return "import java.util.function.Supplier;\n"
         "public class StringBounds {\n"
         " static String outcome(Supplier<String> s) {\n"
         "  try { return s.get(); } catch (StringIndexOutOfBoundsException e) { return \"X\"; } }\n"
         " static String bytesText(byte[] a) { StringBuilder b = new StringBuilder();\n"
         "  for (byte x : a) b.append(x == 0 ? '.' : (char) x); return b.toString(); }\n"
         " static int b(boolean v) { return v ? 1 : 0; }\n"
         " public static void main(String[] args) {\n"
         "  int[] v = {" + values + "};\n"
         "  String text = \"abc\", upper = \"ABC\";\n"
         "  char[] units = {'x', 'y', 'z'};\n"
         "  byte[] bytes = {'p', 'q', 'r'};\n"
         "  StringBuilder chars = new StringBuilder(\"chars \"), ascii8 = new StringBuilder(\"hibyte \"),\n"
         "   ansi = new StringBuilder(\"bytes \"), sub = new StringBuilder(\"substring \"),\n"
         "   get = new StringBuilder(\"getBytes \"), region = new StringBuilder(\"region \"),\n"
         "   regionCase = new StringBuilder(\"regionIgnoreCase \");\n"
         "  for (int a : v) for (int b : v) {\n"
         "   chars.append(outcome(() -> new String(units, a, b < 0 ? units.length - a : b))).append(',');\n"
         "   ascii8.append(outcome(() -> new String(bytes, 0, a, b))).append(',');\n"
         "   ansi.append(outcome(() -> new String(bytes, a, b, java.nio.charset.StandardCharsets.ISO_8859_1)))\n"
         "       .append(',');\n"
         "   sub.append(outcome(() -> text.substring(a, b))).append(',');\n"
         "   for (int c : v) {\n"
         "    get.append(outcome(() -> { byte[] dst = new byte[4]; text.getBytes(a, b, dst, c);\n"
         "     return bytesText(dst); })).append(',');\n"
         "    region.append(b(text.regionMatches(a, text, b, c))).append(',');\n"
         "    regionCase.append(b(text.regionMatches(true, a, upper, b, c))).append(',');\n"
         "   }\n"
         "  }\n"
         "  for (StringBuilder line : new StringBuilder[] {chars, ascii8, ansi, sub, get, region, regionCase})\n"
         "   System.out.println(line);\n"
         " }\n"
         "}\n";
}

TEST(StringBoundsOracle, RangesMatchJava) {
  REQUIRE_ORACLE(expected, "StringBounds");
  std::vector<std::string> actual = ours();
  ASSERT_EQ(actual.size(), expected->size());
  for (size_t i = 0; i < actual.size(); i++) EXPECT_EQ(actual[i], (*expected)[i]);
}

// The lowest int as a length used to start the comparison loop at INT_MAX.
TEST(StringBounds, NegativeRegionLengthComparesNothing) {
  java_lang_String* text = "abc"_j;
  for (jint len : {INT_MIN, -1}) {
    EXPECT_TRUE(text->regionMatches(0, "xyz"_j, 0, len));
    EXPECT_TRUE(text->regionMatches(true, 1, "XYZ"_j, 2, len));
  }
}
