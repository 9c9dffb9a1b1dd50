// Small Java 17 programs that serve tests as an oracle for the classes that
// follow the classic class library. Each test file registers its programs
// with JAVA_ORACLE_PROGRAM; the first test that asks for an output compiles
// every registered program with one javac call and runs them all in one
// virtual machine (a JVM start costs about a second), in a fresh temporary
// directory that is removed afterwards.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/J.h"

struct JavaOracleProgram {
  std::string className;
  std::string (*source)();
};

inline std::vector<JavaOracleProgram>& javaOraclePrograms() {
  static std::vector<JavaOracleProgram> programs;
  return programs;
}

struct JavaOracleRegistration {
  JavaOracleRegistration(const char* className, std::string (*source)()) {
    javaOraclePrograms().push_back({className, source});
  }
};

// Defines the source of the public class Name; the body returns its text.
#define JAVA_ORACLE_PROGRAM(Name)                                                     \
  static std::string Name##OracleSource();                                            \
  static JavaOracleRegistration Name##OracleRegistration(#Name, Name##OracleSource);  \
  static std::string Name##OracleSource()

namespace java_oracle_detail {

// Separates the programs' outputs; no program prints this unit.
constexpr char kMarker = '\x01';

inline std::string driverSource() {
  return "public class OracleDriver { public static void main(String[] names) {\n"
         " for (String n : names) {\n"
         "  System.out.println(\"\\001\" + n);\n"
         "  try { Class.forName(n).getMethod(\"main\", String[].class).invoke(null, (Object) new String[0]); }\n"
         "  catch (Throwable t) { System.out.println(); System.out.println(\"\\001!\" + t); }\n"
         "  System.out.flush();\n"
         " }\n"
         "}}\n";
}

inline std::string runAll(std::string& output) {
  std::string pattern = (std::filesystem::temp_directory_path() / "java-oracle-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return "no temporary directory";
  std::filesystem::path dir = pattern;
  std::string names, files = "'" + (dir / "OracleDriver.java").string() + "'";
  std::ofstream(dir / "OracleDriver.java") << driverSource();
  for (const JavaOracleProgram& p : javaOraclePrograms()) {
    std::filesystem::path file = dir / (p.className + ".java");
    std::ofstream(file) << p.source();
    files += " '" + file.string() + "'";
    names += " " + p.className;
  }
  std::string error;
  std::string compile = "javac -nowarn -d '" + dir.string() + "' " + files + " >&2";
  if (system(compile.c_str()) != 0) {
    error = "the oracle programs do not compile";
  } else {
    // Reflection into java.util (the Hashtable's bucket array).
    std::string run = "java -Xshare:auto --add-opens java.base/java.util=ALL-UNNAMED -cp '" + dir.string() +
                      "' OracleDriver" + names;
    if (FILE* pipe = popen(run.c_str(), "r")) {
      char block[4096];
      for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, n);
      if (pclose(pipe) != 0) error = "the oracle virtual machine failed";
    } else {
      error = "cannot run java";
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return error;
}

struct Outputs {
  bool haveJdk = false;
  std::string error;
  std::map<std::string, std::vector<std::string>> lines;
};

inline const Outputs& outputs() {
  static Outputs result = [] {
    Outputs o;
    o.haveJdk = system("command -v javac >/dev/null 2>&1 && command -v java >/dev/null 2>&1") == 0;
    if (!o.haveJdk) return o;
    std::string text;
    o.error = runAll(text);
    std::vector<std::string>* current = nullptr;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line[0] == kMarker) {
        if (line.size() > 1 && line[1] == '!') {
          o.error += line.substr(2) + "; ";
          if (current != nullptr) current->clear();
          current = nullptr;
        } else {
          current = &o.lines[line.substr(1)];
        }
      } else if (current != nullptr) {
        current->push_back(line);
      }
    }
    return o;
  }();
  return result;
}

}  // namespace java_oracle_detail

// The lines the registered program className printed; nothing when no JDK
// is installed. A program that failed counts as a test failure.
inline std::optional<std::vector<std::string>> javaOracleOutput(const std::string& className, bool* failed) {
  const java_oracle_detail::Outputs& o = java_oracle_detail::outputs();
  *failed = false;
  if (!o.haveJdk) return std::nullopt;
  auto found = o.lines.find(className);
  if (found == o.lines.end()) {
    *failed = true;
    return std::nullopt;
  }
  return found->second;
}

// In a test: the oracle's lines of a registered program as `lines`; the
// test is skipped when there is no JDK and fails when the program failed.
#define REQUIRE_ORACLE(lines, className)                                                   \
  bool lines##Failed;                                                                      \
  auto lines = javaOracleOutput(className, &lines##Failed);                               \
  if (lines##Failed) FAIL() << "oracle " << className << ": " << java_oracle_detail::outputs().error; \
  if (!lines) GTEST_SKIP() << "no Java 17 JDK to compare with"

// A runtime string as 8-bit text (units from U+0080 as \uXXXX), for
// comparison with the oracle's output.
inline std::string oracleText(java_lang_String* s) {
  if (s == nullptr) return "null";
  std::string out;
  for (jint i = 0; i < s->count; i++) {
    jchar c = s->chars[i];
    if (c < 0x80) {
      out += char(c);
    } else {
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
      out += escape;
    }
  }
  return out;
}

// A Java string literal for UTF-16 text. Units below U+0100 other than
// letters and digits are octal escapes, the rest \u escapes: the compiler
// reads \u escapes before it reads the literal, so a quote, a backslash or
// a line break must never be written that way.
inline std::string javaLiteral(const std::u16string& text) {
  std::string out = "\"";
  for (char16_t c : text) {
    char escape[8];
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out += char(c);
      continue;
    }
    if (c < 0x100) {
      snprintf(escape, sizeof escape, "\\%03o", unsigned(c));
    } else {
      snprintf(escape, sizeof escape, "\\u%04X", unsigned(c));
    }
    out += escape;
  }
  return out + "\"";
}
