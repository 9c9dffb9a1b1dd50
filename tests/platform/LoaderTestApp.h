// A shell with no component, for the shell's tests, and a scratch folder.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/loader/LoaderApp.h"

class test_LoaderApp : public rt_loader_LoaderApp {
  J_CLASS(test_LoaderApp)

public:
  java_lang_Object* createObject(java_lang_Object*, java_lang_String*) override { return nullptr; }
  void createSplash() override { splashBody(); }
  rt_loader_Loadable* createLoadable(rt_Resources*) override { return nullptr; }
};

// A fresh folder, removed with its files at the end of the test.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    char name[] = "/tmp/loader-test-XXXXXX";
    path = mkdtemp(name);
  }
  ~ScratchFolder() { system(("rm -rf '" + path + "'").c_str()); }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of a text whose lines end in CR LF (the CR LF removed).
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  if (from < text.size()) lines.push_back(text.substr(from));
  return lines;
}

inline std::string ansi(java_lang_String* s) { return s == nullptr ? "(null)" : s->toAnsi(); }
