// The parameter files seen with '%' variables: one-letter variables come
// from the parameters (upper-case ones from the registry first), longer
// ones from the process environment, "%L" is the chosen language. Keys that
// begin with '~' may hold variables that select the key (~txt.%L).
#pragma once
#include "platform/Parameters.h"

class gui_VariableParameters : public rt_Parameters {
  J_CLASS(gui_VariableParameters)

public:
  static constexpr jchar escape = 0x1B;  // ends a name or a parameter reference

  explicit gui_VariableParameters(rt_Parameters* base);

  using rt_Parameters::get;
  java_lang_String* get(java_lang_String* key) override;
  void set(java_lang_String* key, java_lang_String* value) override { base->set(key, value); }

  // text with every '%' reference replaced; text itself when it holds none.
  java_lang_String* expand(java_lang_String* text);
  // name includes its '%'; never null.
  java_lang_String* getVariable(java_lang_String* name);
  // The entry of the comma list available that best fits wanted.
  static java_lang_String* chooseLanguage(java_lang_String* available, java_lang_String* wanted);

  // Loads each parameter file of the comma list into files (the files under
  // this view); a file that changes "include" has that list loaded first,
  // depth first. Returns the last "include" value processed. The gadget
  // environment loads its layouts through this.
  java_lang_String* processIncludes(rt_Resources* resources, rt_FileParameters* files, java_lang_String* list);

  rt_Parameters* base;
  util_AsynHashtable* variables;  // values already looked up
  rt_Parameters* preferences;     // null until the environment sets it
  jint nesting;                   // values being expanded again, one inside the other

private:
  static constexpr jint maxIncludeDepth = 32;  // files that include each other never end
  static constexpr jint maxVariableDepth = 32;  // nor do variables whose values name each other

  // The expansion of a value that began with ESC.
  java_lang_String* expandAgain(java_lang_String* text);

  java_lang_String* processIncludesAt(rt_Resources* resources, rt_FileParameters* files, java_lang_String* list,
                                      jint depth);
  static void loadParameterFile(rt_Resources* resources, rt_FileParameters* files, java_lang_String* name);
  java_lang_String* lookUpVariable(java_lang_String* name);
  java_lang_String* getReferenceKey(java_lang_String* key);
  // Appends the variable at text[from], returns the position after it.
  jint expandVariable(java_lang_String* text, jint from, java_lang_StringBuffer* out);
  // Appends the parameter reference at text[from], returns the position
  // after it.
  jint expandParameter(java_lang_String* text, jint from, java_lang_StringBuffer* out);
};
