// Starts other programs.
#pragma once
#include "runtime/J.h"

class java_lang_Runtime : public java_lang_Object {
  J_CLASS(java_lang_Runtime)

public:
  static java_lang_Runtime* getRuntime() { return currentRuntime; }

  // Splits command at blanks, tabs, line feeds and carriage returns and
  // starts the words as a program and its arguments.
  void exec(java_lang_String* command) { exec(command, nullptr); }
  void exec(java_lang_String* command, jStringArray* environment);
  // Starts words[0], found on the PATH, with the other words as its
  // arguments and this process's environment; no shell sees them. The
  // environment argument is not used. A program that cannot be started
  // throws IOException with the system's reason; the started process is
  // not waited for.
  void exec(jStringArray* words, jStringArray* environment);

  static java_lang_Runtime* currentRuntime;
  static void clinit();
};
