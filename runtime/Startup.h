// Start-up of the object runtime: the collector, the class records, the
// fault translator and the static initialisers, in the order the entry point
// needs them.
#pragma once
#include "runtime/Array.h"

// Steps 1 to 8 of the entry point: sets the collector up, links and names
// the class records, prepares the standard descriptors, installs the fault
// translator and the out-of-memory hook, runs every static initialiser, and
// returns the argument array (argv[1] onwards).
jStringArray* jStartRuntime(int argc, char** argv);

// Where the collector's warnings go from now on: "gc.log" in folder (the
// current directory until this is called, or for null). A log already
// opened stays where it is.
void jSetCollectorLogFolder(const char* folder);

// Runs the static initialiser of every class not yet initialised, each after
// its superclass chain, walking the list of all records from its head.
void jRunStaticInitializers();

// Makes sure cls is initialised (superclass chain first, then its own
// initialiser); the flag is set before anything runs, so cycles end.
void jInitClass(java_lang_Class* cls);

// The record whose generated or fixed code is `code`, or null.
java_lang_Class* jFindClassByCode(const char* code);
// The record of the class with the given full name, or null.
java_lang_Class* jFindClassByName(const char* fullName);
