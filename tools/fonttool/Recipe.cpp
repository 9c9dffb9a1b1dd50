#include "tools/fonttool/Recipe.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fonttool {

namespace {

std::string trimmed(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class LineReader {
public:
  LineReader(const std::string& name, int line) : name_(name), line_(line) {}

  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error(name_ + ":" + std::to_string(line_) + ": " + why);
  }

  long number(const std::string& word, long low, long high, int base = 10) const {
    size_t used = 0;
    long value = 0;
    try {
      value = std::stol(word, &used, base);
    } catch (const std::exception&) {
      fail("not a number: " + word);
    }
    if (used != word.size()) fail("not a number: " + word);
    if (value < low || value > high) fail("out of range: " + word);
    return value;
  }

  // "#RRGGBB" is opaque; "#RRGGBBAA" carries its own alpha.
  Colour colour(const std::string& word) const {
    if (word.size() != 7 && word.size() != 9) fail("not a colour: " + word);
    if (word[0] != '#') fail("not a colour: " + word);
    for (size_t i = 1; i < word.size(); i++)
      if (!isxdigit(static_cast<unsigned char>(word[i]))) fail("not a colour: " + word);
    uint32_t rgb = uint32_t(std::stoul(word.substr(1, 6), nullptr, 16));
    uint32_t alpha = word.size() == 9 ? uint32_t(std::stoul(word.substr(7, 2), nullptr, 16)) : 0xFF;
    return alpha << 24 | rgb;
  }

  void addCodes(const std::string& word, std::vector<uint32_t>& codes) const {
    size_t dash = word.find('-');
    long first = number(word.substr(0, dash), 0x21, 0xFFFF, 16);
    long last = dash == std::string::npos ? first : number(word.substr(dash + 1), 0x21, 0xFFFF, 16);
    if (last < first) fail("empty range: " + word);
    // The reader takes these as pen moves before it looks at the table.
    if (first <= 0xEFFF && last >= 0xEE00) fail("U+EE00..U+EFFF are pen moves, not glyphs: " + word);
    for (long c = first; c <= last; c++) codes.push_back(uint32_t(c));
  }

private:
  const std::string& name_;
  int line_;
};

void expectWords(const LineReader& at, const std::vector<std::string>& w, size_t low, size_t high) {
  if (w.size() < low || w.size() > high) at.fail("wrong number of values");
}

// "glyph <code> = <picture> [advance <n>] [left <n>] [drop <n>]"
void addPicture(Recipe& r, const std::vector<std::string>& key, const std::vector<std::string>& w, const LineReader& at) {
  if (key.size() != 2) at.fail("expected glyph <code> = <picture>");
  std::vector<uint32_t> code;
  at.addCodes(key[1], code);
  if (code.size() != 1) at.fail("a picture is the glyph of one code: " + key[1]);
  if (w.empty() || w.size() % 2 != 1) at.fail("wrong number of values");
  PictureGlyph g;
  g.code = code[0];
  g.picture = w[0];
  if (g.picture.find('/') != std::string::npos || g.picture == "..") at.fail("a picture is a file name: " + g.picture);
  for (size_t i = 1; i < w.size(); i += 2) {
    if (w[i] == "advance") g.advance = int(at.number(w[i + 1], 1, 200));
    else if (w[i] == "left") g.left = int(at.number(w[i + 1], -20, 50));
    else if (w[i] == "drop") g.drop = int(at.number(w[i + 1], -50, 50));
    else at.fail("unknown picture setting: " + w[i]);
  }
  for (const PictureGlyph& other : r.pictures)
    if (other.code == g.code) at.fail("two pictures for one code: " + key[1]);
  r.pictures.push_back(g);
}

void applySetting(Recipe& r, const std::string& key, const std::vector<std::string>& w, const LineReader& at) {
  if (key == "face") {
    expectWords(at, w, 1, 1);
    r.face = w[0];
  } else if (key == "size") {
    expectWords(at, w, 1, 1);
    r.size = int(at.number(w[0], 4, 100));
  } else if (key == "chars") {
    expectWords(at, w, 1, 1000);
    for (const std::string& word : w) at.addCodes(word, r.codes);
  } else if (key == "tracking") {
    expectWords(at, w, 1, 1);
    r.tracking = int(at.number(w[0], -8, 16));
  } else if (key == "fill") {
    expectWords(at, w, 1, 2);
    r.colour = true;
    r.fillTop = at.colour(w[0]);
    r.fillBottom = at.colour(w.back());
  } else if (key == "outline") {
    expectWords(at, w, 2, 2);
    r.outline = int(at.number(w[0], 0, 8));
    r.outlineColour = at.colour(w[1]);
  } else if (key == "shadow") {
    expectWords(at, w, 3, 3);
    r.shadowX = int(at.number(w[0], -8, 8));
    r.shadowY = int(at.number(w[1], -8, 8));
    r.shadowColour = at.colour(w[2]);
  } else {
    at.fail("unknown key: " + key);
  }
}

}  // namespace

Recipe parseRecipe(const std::string& text, const std::string& name) {
  Recipe r;
  std::istringstream in(text);
  int lineNumber = 0;
  bool hasEffects = false;
  std::vector<int> pictureLines;
  for (std::string line; std::getline(in, line);) {
    lineNumber++;
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    LineReader at(name, lineNumber);
    size_t equals = line.find('=');
    if (equals == std::string::npos) at.fail("expected key = value");
    std::string key = trimmed(line.substr(0, equals));
    std::vector<std::string> keyWords = words(key);
    if (!keyWords.empty() && keyWords[0] == "glyph") {
      addPicture(r, keyWords, words(line.substr(equals + 1)), at);
      pictureLines.push_back(lineNumber);
      continue;
    }
    applySetting(r, key, words(line.substr(equals + 1)), at);
    hasEffects = hasEffects || key == "outline" || key == "shadow";
  }
  LineReader at(name, lineNumber);
  if (r.face.empty()) at.fail("no face");
  if (r.size == 0) at.fail("no size");
  if (r.codes.empty()) at.fail("no chars");
  if (hasEffects && !r.colour) at.fail("outline and shadow need a fill colour");
  std::sort(r.codes.begin(), r.codes.end());
  r.codes.erase(std::unique(r.codes.begin(), r.codes.end()), r.codes.end());
  for (size_t i = 0; i < r.pictures.size(); i++)
    if (std::binary_search(r.codes.begin(), r.codes.end(), r.pictures[i].code))
      LineReader(name, pictureLines[i]).fail("the code is also one of the chars");
  std::sort(r.pictures.begin(), r.pictures.end(),
            [](const PictureGlyph& a, const PictureGlyph& b) { return a.code < b.code; });
  return r;
}

Recipe readRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return parseRecipe(std::string(std::istreambuf_iterator<char>(in), {}), path);
}

}  // namespace fonttool
