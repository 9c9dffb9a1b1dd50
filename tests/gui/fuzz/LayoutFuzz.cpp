// libFuzzer target for the layout language: the input is a parameter file
// seen through the '%' variables, and every key is entered as a gadget
// section (its value an init string, with macros from the file), read back
// in it, and its value read as a comma list and as macro arguments. The
// input is also its own include list's files ("a.txt" and "b.txt" both
// hold it). What may fail: sections, prefixes, reference and include
// chains with IllegalArgumentException, a missing include with "RNF".
#include <vector>

#include "gui/GadgetParameters.h"
#include "gui/InitStringList.h"
#include "gui/VariableParameters.h"
#include "lib/java/util/Enumeration.h"
#include "platform/Parameters.h"
#include "platform/Resource.h"
#include "platform/ZipResources.h"
#include "tests/support/FuzzSupport.h"

namespace {

std::vector<java_lang_String*> keysOf(rt_FileParameters* file) {
  std::vector<java_lang_String*> keys;
  java_util_Enumeration* e = file->keys();
  while (e->hasMoreElements() && keys.size() < 64) keys.push_back(static_cast<java_lang_String*>(e->nextElement()));
  return keys;
}

void expectLayoutFailure(java_lang_Throwable* t) {
  expectOneOf(t, {&java_lang_IllegalArgumentException::classRecord, &java_lang_RuntimeException::classRecord});
}

void drain(gui_InitStringList* list) {
  try {
    for (int i = 0; i < 256 && list->hasMore(); i++) list->next();
  } catch (java_lang_Throwable* t) {
    expectLayoutFailure(t);
  }
}

// Enters the section in a fresh view, reads every key in it, then tries
// the state sub-sections (push, switch, pop) and leaves again.
void readSection(rt_Parameters* base, java_lang_String* name, const std::vector<java_lang_String*>& keys) {
  auto* view = jnew<gui_GadgetParameters>(base);
  try {
    view->enterSection(name);
    for (java_lang_String* key : keys) view->get(key);
    view->pushSectionChain(keys.front());
    view->get(name);
    view->switchSection(keys.back());
    for (java_lang_String* key : keys) view->get(key);
    view->popSectionChain();
    if (view->level != 1 || view->parent != nullptr) std::abort();
    view->leaveSection();
  } catch (java_lang_Throwable* t) {
    expectLayoutFailure(t);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  startRuntimeForFuzzing(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jbyteArray* bytes = fuzzBytes(data, size);
  auto* file = jnew<rt_FileParameters>();
  file->parse(bytes, 0, bytes->length);
  std::vector<java_lang_String*> keys = keysOf(file);
  if (keys.empty()) return 0;

  auto* variables = jnew<gui_VariableParameters>(file);
  for (java_lang_String* key : keys) {
    try {
      variables->get(key);
      variables->expand(file->get(key));
      variables->get(jnew<java_lang_StringBuffer>()->append(jchar('~'))->append(key)->toString());
    } catch (java_lang_Throwable* t) {
      expectLayoutFailure(t);
    }
  }

  for (java_lang_String* key : keys) {
    readSection(variables, key, keys);
    drain(jnew<gui_InitStringList>(variables, file->get(key)));
    auto* outer = jnew<gui_InitStringArgs>(variables, keys.front(), nullptr);
    drain(jnew<gui_InitStringArgs>(variables, file->get(key), outer));
  }

  auto* set = jnew<rt_ZipResources>();
  for (const char* name : {"a.txt", "b.txt"}) {
    java_lang_String* entryName = jStringFromAnsi(name, -1);
    set->addEntry(entryName, jnew<rt_Resource>(entryName, bytes, 0, bytes->length), nullptr);
  }
  auto* files = jnew<rt_FileParameters>();
  try {
    jnew<gui_VariableParameters>(files)->processIncludes(set, files, "a.txt"_j);
  } catch (java_lang_Throwable* t) {
    expectLayoutFailure(t);
  }
  return 0;
}
