// Reads the reference values that fixtures/make-fixtures.sh produced with the
// Java 17 class library: each line is a tag followed by blank-separated
// numbers.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct OracleLine {
  std::vector<std::string> words;
};

inline std::vector<OracleLine> oracleLines(const std::string& tag) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/lib/util/fixtures/java17-oracle.txt");
  std::vector<OracleLine> lines;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream words(text);
    OracleLine line;
    for (std::string w; words >> w;) line.words.push_back(w);
    if (!line.words.empty() && line.words[0] == tag) lines.push_back(line);
  }
  return lines;
}
