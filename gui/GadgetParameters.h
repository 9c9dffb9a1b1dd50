// The parameters a gadget, look or game object reads while it is configured.
// Keys are relative to the sections entered (a gadget's name, then its
// children's); each section's own value is an init string: ';'-separated
// items that set many keys at once:
//   name:value        a key (value "~x" takes the global "~x", "~~x" takes x)
//   name~macro[:args] the items of the global "~macro" under name., with
//                     positional arguments (an argument "#" passes the
//                     caller's next one on)
//   a.b.  .  ..c.     nesting: enter a.b, leave one level, leave two and
//                     enter c
//   name              positional: the next macro argument
#pragma once
#include "gui/InitStringList.h"
#include "gui/PrefixName.h"
#include "platform/Parameters.h"

class gui_GadgetParameters : public rt_Parameters {
  J_CLASS(gui_GadgetParameters)

public:
  static constexpr jint maxLevels = gui_PrefixName::maxLevels;

  explicit gui_GadgetParameters(rt_Parameters* base);
  // Shares other's section tables; no parent.
  explicit gui_GadgetParameters(gui_GadgetParameters* other);

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;
  // These views are read-only: throws AbstractMethodError.
  void set(java_lang_String* key, java_lang_String* value) override;

  void enterSection(java_lang_String* name);
  void leaveSection();
  // A sub-section whose missing keys come from the section it leaves.
  void pushSectionChain(java_lang_String* name);
  void switchSection(java_lang_String* name);
  void popSectionChain();

  // params.get(key), following values that begin with '~' as keys.
  static java_lang_String* resolveReference(rt_Parameters* params, java_lang_String* key);

  rt_Parameters* base;
  gui_PrefixName* keyPrefix;
  jArray<util_AsynHashtable*>* levels;  // per level, index 0 unused
  gui_PrefixName* scratchPrefix;
  jint level;
  gui_GadgetParameters* parent;
  jint macroDepth;  // macro calls being parsed, one inside the other
  jint macroCalls;  // macro calls made by the section's init string so far

  // A macro that calls itself (without a name, which would lengthen the key
  // prefix) would never end.
  static constexpr jint maxMacroDepth = 32;
  // Nor would, in practice, macros that each call the next twice: 25 of
  // them make 2^25 calls.
  static constexpr jint maxMacroCalls = 4096;

private:
  util_AsynHashtable* tableAt(jint l) { return levels->data[l]; }
  java_lang_String* lookUpInSections(java_lang_String* key);
  void enterDetached(java_lang_String* name);
  void leaveDetached();

  // Init-string parsing into table, with scratchPrefix as the nesting prefix.
  void parseInitString(java_lang_String* text, util_AsynHashtable* table, gui_InitStringArgs* args);
  void parseItem(java_lang_String* text, jint from, jint to, jint floor, util_AsynHashtable* table,
                 gui_InitStringArgs* args);
  void callMacro(java_lang_String* name, java_lang_String* text, jint from, jint to, util_AsynHashtable* table,
                 gui_InitStringArgs* args);
  void enterNesting(java_lang_String* text, jint from, jint to, jint floor);
  void store(util_AsynHashtable* table, java_lang_String* name, java_lang_String* value);
  java_lang_String* resolveValue(java_lang_String* value);
};
