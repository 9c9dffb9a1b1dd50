#include "game/kavrel/App.h"
#include "runtime/main/EntryPoint.h"

int main(int argc, char** argv) { return jEntryPoint(argc, argv, kavrel_App::main); }
