// Reads the reference values that fixtures/make-fixtures.sh produced with the
// Java 17 class library: each line is a tag followed by tab-separated words,
// with text outside ASCII written as \uXXXX.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "runtime/J.h"

namespace dates_oracle {

inline std::u16string unescape(const std::string& word) {
  std::u16string out;
  for (size_t i = 0; i < word.size(); i++) {
    if (word[i] == '\\' && i + 5 < word.size() && word[i + 1] == 'u') {
      out += char16_t(std::stoi(word.substr(i + 2, 4), nullptr, 16));
      i += 5;
    } else {
      out += char16_t(static_cast<unsigned char>(word[i]));
    }
  }
  return out;
}

// Every line with the given tag, as its words after the tag.
inline std::vector<std::vector<std::u16string>> lines(const std::string& tag) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/lib/java/text/fixtures/java17-dates.txt");
  std::vector<std::vector<std::u16string>> result;
  std::string text;
  while (std::getline(in, text)) {
    std::vector<std::u16string> words;
    size_t start = 0;
    for (;;) {
      size_t tab = text.find('\t', start);
      words.push_back(unescape(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (!words.empty() && words[0] == std::u16string(tag.begin(), tag.end())) {
      words.erase(words.begin());
      result.push_back(words);
    }
  }
  return result;
}

inline java_lang_String* jstr(const std::u16string& s) {
  jcharArray* units = jNewArray<jchar>(jint(s.size()));
  for (size_t i = 0; i < s.size(); i++) units->data[i] = s[i];
  return jnew<java_lang_String>(units, 0, jint(s.size()));
}

inline std::u16string u16(java_lang_String* s) {
  return s == nullptr ? u"<null>" : std::u16string(s->chars, s->chars + s->count);
}

inline std::string narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else {
      char buf[8];
      snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
      out += buf;
    }
  }
  return out;
}

inline long long number(const std::u16string& s) { return std::stoll(narrow(s)); }

}  // namespace dates_oracle
