#include "lib/util/InitStringTokenizer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/runtime/TestText.h"

namespace {

std::string utf8(java_lang_String* s) {
  if (s == nullptr) return "null";
  std::string out;
  for (jint i = 0; i < s->count; i++) {
    jchar c = s->chars[i];
    if (c == 0x00BB)
      out += "\xC2\xBB";
    else
      out += char(c);
  }
  return out;
}

java_lang_String* str(const std::string& ascii) { return jStringFromAnsi(ascii.data(), jint(ascii.size())); }

// Runs one operation of a script against the tokenizer and returns what it
// shows. Operations: count has next nextN (skip N chars) skip int peek
// anchor ltr rtl (directional anchors) rest rest+ pop pushC (push C).
std::string run(gui_InitStringTokenizer* t, const std::string& op) {
  try {
    if (op == "count") return std::to_string(t->countTokens());
    if (op == "has") return t->hasMoreTokens() ? "true" : "false";
    if (op == "next") return utf8(t->nextToken());
    if (op.rfind("next", 0) == 0) return utf8(t->nextToken(std::stoi(op.substr(4))));
    if (op == "skip") return std::to_string(t->skipToken());
    if (op == "int") return std::to_string(t->nextInt(-99));
    if (op == "peek") {
      jint c = t->peekChar();
      return c < 0 ? "-1" : std::string(1, char(c));
    }
    if (op == "anchor") return std::to_string(t->nextAnchor());
    if (op == "ltr") return std::to_string(t->nextDirectionalAnchor(false));
    if (op == "rtl") return std::to_string(t->nextDirectionalAnchor(true));
    if (op == "rest") return utf8(t->restOfElement(false));
    if (op == "rest+") return utf8(t->restOfElement(true));
    if (op == "pop") {
      t->popSeparator();
      return "pop@" + std::to_string(t->position);
    }
    if (op.rfind("push", 0) == 0) {
      t->pushSeparator(jchar(op[4]));
      return "push";
    }
  } catch (java_lang_NumberFormatException* e) {
    return "NFE(" + utf8(e->getMessage()) + ")@" + std::to_string(t->position);
  } catch (java_lang_ArrayIndexOutOfBoundsException*) {
    return "overflow";
  }
  ADD_FAILURE() << "unknown operation " << op;
  return "?";
}

struct TokenizerCase {
  const char* text;
  char separator;
  const char* script;  // operations separated by blanks
  const char* shows;   // their results separated by blanks
};

const TokenizerCase tokenizerCases[] = {
    {"", ';', "has count next int anchor", "false 0 null -99 0"},
    {";;", ';', "count next next next has", "3 null null null false"},
    {"a;b;c", ';', "count next count next next has next", "3 a 2 b c false null"},
    {"\"x;y\";z", ';', "count next next", "2 x;y z"},
    {"'x;y';z", ';', "count next next", "2 x;y z"},
    {"'a\"b';\"c'd\"", ';', "next next", "a\"b c'd"},
    {"\"\";a", ';', "next next", "null a"},
    {"\"x\"y\";z", ';', "next", "\"x\"y\";z"},  // quotes do not pair up: the rest is one run
    {"a;\"b;c", ';', "count next next", "2 a \"b;c"},  // an unclosed quote runs to the end
    {"#abc;#;xy", ';', "next1 next1 next5 has", "abc null null false"},
    // The worked example: a nested level ends where its element ends.
    {"a;b,c;d", ';', "count push, next has pop push, next next has pop push, next has pop has",
     "3 push a false pop@1 push b c false pop@5 push d false pop@7 false"},
    // popSeparator skips the fields left unread.
    {"a,b,c;d", ';', "push, next pop next", "push a pop@5 d"},
    {"1;-20;;x;2147483647", ';', "int int int int int", "1 -20 -99 NFE(1;-20;;\xC2\xBBx;2147483647)@8 2147483647"},
    {"7a,8", ',', "int int", "NFE(7\xC2\xBB" "a,8)@2 8"},
    {"<5;;x", ';', "peek next peek next peek", "< <5 -1 null x"},
    {"<5;>;|-3;7;", ';', "anchor anchor anchor anchor anchor has", "20 1 -10 31 0 false"},
    {"<x", ';', "anchor has", "NFE(<\xC2\xBBx)@2 false"},
    {"<10!;|4!;<10!>20;<10;>3!|", ';', "rtl rtl rtl rtl rtl", "41 -14 81 40 2"},
    {"<10!;|4!;<10!>20;<10;>3!|", ';', "ltr ltr ltr ltr ltr", "40 18 40 40 13"},
    // Directional anchors inside an element; each ends at its field.
    {"a,<10!>20,>5;b", ';', "push, next rtl ltr has pop next", "push a 81 21 false pop@12 b"},
    {"x;a,b,c;y", ';', "next push, next rest pop next", "x push a b,c pop@7 y"},
    {"x;a,b,c;y", ';', "next push, next rest+ pop next", "x push a ,b,c pop@7 y"},
    {"x;a,b;y", ';', "next push, rest+ pop next", "x push a,b pop@5 y"},  // a virtual boundary has no separator
    {"a;b", ';', "next next rest", "a b null"},
};

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

TEST(InitStringTokenizer, TableOfCases) {
  for (const TokenizerCase& c : tokenizerCases) {
    auto* t = jnew<gui_InitStringTokenizer>(str(c.text), c.separator);
    std::vector<std::string> shown;
    for (const std::string& op : words(c.script)) shown.push_back(run(t, op));
    std::vector<std::string> expected = words(c.shows);
    EXPECT_EQ(shown, expected) << "text: " << c.text << "  script: " << c.script;
  }
}

TEST(InitStringTokenizer, ResultsShareTheText) {
  java_lang_String* text = "abc;def"_j;
  auto* t = jnew<gui_InitStringTokenizer>(text);
  java_lang_String* first = t->nextToken();
  EXPECT_EQ(first->chars, text->chars);
  EXPECT_EQ(t->nextToken()->chars, text->chars + 4);
}

TEST(InitStringTokenizer, ConstructionAndReset) {
  auto* blank = jnew<gui_InitStringTokenizer>();
  EXPECT_EQ(blank->top, -1);
  EXPECT_EQ(blank->position, 0);
  EXPECT_FALSE(blank->hasMoreTokens());
  EXPECT_EQ(blank->nextToken(), nullptr);
  EXPECT_EQ(blank->countTokens(), 0);

  blank->reset("p,q"_j, ',');
  EXPECT_EQ(blank->position, -1);
  EXPECT_EQ(blank->end, 3);
  EXPECT_EQ(blank->countTokens(), 2);
  blank->reset(nullptr, -1);
  EXPECT_EQ(blank->top, -1);
  EXPECT_EQ(blank->end, 0);
  EXPECT_FALSE(blank->hasMoreTokens());
  // Without a separator the whole text is one token.
  blank->reset("a;b"_j, -1);
  EXPECT_EQ(ascii(blank->nextToken()), "a;b");
}

// The stack holds ten separators; an eleventh is refused before anything
// is written.
TEST(InitStringTokenizer, PushingPastTheStackIsAnError) {
  auto* t = jnew<gui_InitStringTokenizer>("a"_j, ';');
  for (int i = 1; i < gui_InitStringTokenizer::maxSeparators; i++) t->pushSeparator(jchar('0' + i));
  EXPECT_EQ(t->top, 9);
  EXPECT_THROW(t->pushSeparator('x'), java_lang_ArrayIndexOutOfBoundsException*);
  EXPECT_EQ(t->top, 9);
  EXPECT_EQ(t->separators->data[9], '9');
  t->popSeparator();
  t->pushSeparator('x');
  EXPECT_EQ(t->separators->data[9], 'x');
}

struct ParseCase {
  const char* op;  // int, hex, error (errorText at `at`)
  const char* text;
  jint at;
  const char* shows;  // the value, or the message of the NumberFormatException
};

const ParseCase parseCases[] = {
    {"int", "-12", 0, "-12"},
    {"int", "0", 0, "0"},
    {"int", "2147483647", 0, "2147483647"},
    {"int", "-2147483647", 0, "-2147483647"},
    {"int", "2147483648", 0, "NFE 214748364\xC2\xBB" "8"},
    {"int", "-2147483648", 0, "NFE -214748364\xC2\xBB" "8"},
    {"int", "99999999999", 0, "NFE 999999999\xC2\xBB" "99"},
    {"int", "-", 0, "NFE -\xC2\xBB"},
    {"int", "12a", 0, "NFE 12\xC2\xBB" "a"},
    {"int", "+5", 0, "NFE \xC2\xBB+5"},
    {"int", " 5", 0, "NFE \xC2\xBB 5"},
    {"int", "0x10", 0, "NFE 0\xC2\xBBx10"},
    {"int", "", 0, "NFE \xC2\xBB"},
    {"hex", "FFFFFFFF", 0, "-1"},
    {"hex", "7fA", 0, "2042"},
    {"hex", "00000000", 0, "0"},
    {"hex", "123456789", 0, "NFE 12345678\xC2\xBB" "9"},
    {"hex", "12G", 0, "NFE 12\xC2\xBBG"},
    {"hex", "-1", 0, "NFE \xC2\xBB-1"},
    {"error", "abc", 1, "a\xC2\xBB" "bc"},
    {"error", "abc", 0, "\xC2\xBB" "abc"},
    {"error", "abc", -3, "\xC2\xBB" "abc"},
    {"error", "abc", 3, "abc\xC2\xBB"},
    {"error", "abc", 9, "abc\xC2\xBB"},
};

TEST(StringParser, TableOfCases) {
  for (const ParseCase& c : parseCases) {
    java_lang_String* s = str(c.text);
    std::string shown;
    try {
      if (std::string(c.op) == "int")
        shown = std::to_string(util_StringParser::parseInt(s, 0, s->count));
      else if (std::string(c.op) == "hex")
        shown = std::to_string(util_StringParser::parseHex(s, 0, s->count));
      else
        shown = utf8(util_StringParser::errorText(s, c.at));
    } catch (java_lang_NumberFormatException* e) {
      shown = "NFE " + utf8(e->getMessage());
    }
    EXPECT_EQ(shown, c.shows) << c.op << " " << c.text;
  }
}

TEST(StringParser, RangesInsideALongerText) {
  java_lang_String* s = "x=-42;ff"_j;
  EXPECT_EQ(util_StringParser::parseInt(s, 2, 5), -42);
  EXPECT_EQ(util_StringParser::parseHex(s, 6, 8), 255);
  EXPECT_THROW(util_StringParser::parseInt(s, -1, 5), java_lang_NumberFormatException*);
  EXPECT_THROW(util_StringParser::parseInt(s, 0, 0), java_lang_NumberFormatException*);
  EXPECT_THROW(util_StringParser::parseHex(s, -2, 1), java_lang_NumberFormatException*);
  EXPECT_THROW(util_StringParser::parseInt(s, 2, 40), java_lang_NumberFormatException*);  // past the text
}

struct AnchorCase {
  const char* op;  // resolve, align, mirror, parse, ltr, rtl
  jint code;       // for resolve, align and mirror
  jint a, b;       // low and high, or size and space
  const char* text;  // for parse, ltr and rtl
  jint shows;
};

const AnchorCase anchorCases[] = {
    {"resolve", 41, 0, 800, nullptr, 790},   // >10
    {"resolve", 2, 0, 799, nullptr, 400},    // |0
    {"resolve", 2, 0, 800, nullptr, 400},
    {"resolve", 20, 100, 200, nullptr, 105},  // <5
    {"resolve", -10, 0, 100, nullptr, 47},    // |-3
    {"resolve", 31, 100, 200, nullptr, 7},    // 7
    {"resolve", -1, 0, 100, nullptr, -1},     // -1 as a plain value
    {"align", 2, 100, 800, nullptr, 350},
    {"align", 61, 100, 600, nullptr, 485},    // >15
    {"align", 20, 100, 600, nullptr, 5},
    {"align", 31, 10, 600, nullptr, 2},       // 7 centred on itself
    {"align", 2, 101, 800, nullptr, 350},
    {"mirror", 40, 0, 0, nullptr, 41},        // <10 -> >10
    {"mirror", 41, 0, 0, nullptr, 40},
    {"mirror", 18, 0, 0, nullptr, -14},       // |4 -> |-4
    {"mirror", -14, 0, 0, nullptr, 18},
    {"mirror", 31, 0, 0, nullptr, 31},
    {"parse", 0, 0, 0, nullptr, 0},
    {"parse", 0, 0, 0, "", 0},
    {"parse", 0, 0, 0, "<5", 20},
    {"parse", 0, 0, 0, ">", 1},
    {"parse", 0, 0, 0, "|-3", -10},
    {"parse", 0, 0, 0, "7", 31},
    {"parse", 0, 0, 0, "-7", -25},
    {"rtl", 0, 0, 0, "<10!", 41},
    {"rtl", 0, 0, 0, "|4!", -14},
    {"rtl", 0, 0, 0, "<10!>20", 81},
    {"rtl", 0, 0, 0, "<10", 40},
    {"ltr", 0, 0, 0, "<10!>20", 40},
    {"ltr", 0, 0, 0, "<10", 40},
    {"ltr", 0, 0, 0, "!>20", 0},
};

TEST(Anchors, TableOfCases) {
  for (const AnchorCase& c : anchorCases) {
    std::string op = c.op;
    java_lang_String* text = c.text == nullptr ? nullptr : str(c.text);
    jint shown = 0;
    if (op == "resolve") shown = gui_InitStringTokenizer::resolveAnchor(c.code, c.a, c.b);
    if (op == "align") shown = gui_InitStringTokenizer::alignInSpace(c.code, c.a, c.b);
    if (op == "mirror") shown = gui_InitStringTokenizer::mirrorAnchor(c.code);
    if (op == "parse") shown = gui_InitStringTokenizer::parseAnchor(text);
    if (op == "ltr") shown = gui_InitStringTokenizer::parseDirectionalAnchor(text, false);
    if (op == "rtl") shown = gui_InitStringTokenizer::parseDirectionalAnchor(text, true);
    EXPECT_EQ(shown, c.shows) << op << " " << c.code << " " << (c.text ? c.text : "");
  }
}

// Offsets of any size from outside text wrap as 32-bit numbers instead of
// overflowing.
TEST(Anchors, ExtremeOffsetsWrap) {
  jint code = gui_InitStringTokenizer::parseAnchor("<2147483647"_j);
  EXPECT_EQ(code, jint(0xFFFFFFFCu));
  EXPECT_EQ(gui_InitStringTokenizer::resolveAnchor(gui_InitStringTokenizer::parseAnchor(">536870911"_j),
                                                   -2147483647 - 1, -2147483647 - 1),
            jint(0x80000000u - 536870911u));
  EXPECT_EQ(gui_InitStringTokenizer::mirrorAnchor(gui_InitStringTokenizer::parseAnchor("|-536870912"_j)),
            gui_InitStringTokenizer::parseAnchor("|-536870912"_j));
  gui_InitStringTokenizer::alignInSpace(2, -2147483647 - 1, 2147483647);
}
