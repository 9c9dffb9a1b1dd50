#include "game/kavrel/App.h"

#include "lib/java/lang/System.h"

J_DEFINE_CLASS(kavrel_App, java_lang_Object, nullptr)

void kavrel_App::main(jStringArray*) {
  jInitClass(&java_lang_System::classRecord);
  java_lang_System::out->println("Tarnwick - Ossery: the game itself is not built yet."_j);
}
