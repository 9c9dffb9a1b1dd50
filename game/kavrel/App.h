// The application object of the game.
#pragma once
#include "runtime/J.h"

class kavrel_App : public java_lang_Object {
  J_CLASS(kavrel_App)

public:
  // Creates the application object and enters the shell.
  static void main(jStringArray* args);
};
